#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

class QComboBox;
class QListWidget;
class QPushButton;

// An ordered list of shifts, a rotation's days or an assignment's candidate
// shifts: an entry added after the chosen one, removed, moved up or down,
// and the chosen entry's shift picked in a box. Shifts are held by a key that
// stays when a shift is renamed, so that a rename is carried along.
class ShiftSequence : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRest = -1;

    struct Texts
    {
        QString add, remove, up, down, choice;
        QString rest; // offered as a choice when not empty
        // An entry's line: its place (0-based) and its shift's name (rest's word).
        std::function<QString(int index, const QString &shift)> entry;
    };

    // Its controls are named after name: name, nameAdd, nameRemove, nameUp,
    // nameDown and nameShift.
    ShiftSequence(Texts texts, const QString &name, QWidget *parent = nullptr);

    // The shifts offered, (key, name) in order.
    void setChoices(const QList<std::pair<int, QString>> &choices);
    void setEntries(const QList<int> &keys);
    const QList<int> &entries() const { return m_entries; }
    // The name of a key's shift, rest's word for kRest.
    QString nameOf(int key) const;
    void setCurrent(int row);

Q_SIGNALS:
    void changed();

private:
    void add();
    void remove();
    void move(int by);
    void showEntries(int current);
    void showChoice(int row);
    void choose();

    Texts m_texts;
    QList<std::pair<int, QString>> m_choices;
    QList<int> m_entries;
    bool m_filling = false;

    QListWidget *m_list;
    QComboBox *m_shift;
    QPushButton *m_remove;
    QPushButton *m_up;
    QPushButton *m_down;
};
