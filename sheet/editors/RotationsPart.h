#pragma once

#include "EditorEnvironment.h"

#include "core/SheetRules.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <utility>

class QLabel;
class QLineEdit;
class QListWidget;
class ShiftSequence;

// The shifts editor's 轮班: the rotations, each a name and a cycle of days,
// every day a shift of the editor's or rest. A day holds its shift by the
// editor's key for it, so a shift renamed in the editor is renamed here too.
class RotationsPart : public QWidget
{
    Q_OBJECT
public:
    // Why the rotations without one of them would not do: a line for each
    // assignment that names it; none when it may go.
    using WhyKept = std::function<QStringList(const QList<Rotation> &without, const QString &name)>;

    RotationsPart(const EditorEnvironment &environment, WhyKept whyKept, QWidget *parent = nullptr);

    // The shifts of the editor, (key, name) in their order.
    void setShifts(const QList<std::pair<int, QString>> &shifts);
    void load(const QList<Rotation> &rotations, const QHash<QString, int> &keyOfShift);
    // The rotations with the shifts' names as they are now.
    QList<Rotation> rotations() const;
    // Name as read -> name now, of each rotation read that is still there.
    QHash<QString, QString> renamed() const;
    // Shows the rotation (and the day) that a problem's path names.
    void showProblem(const QString &path);

private:
    struct Edited
    {
        QString name;
        QString readAs; // empty for one added here
        QList<int> days;
    };

    void addRotation();
    void removeRotation();
    void showRotation(int row);
    void formChanged();
    void showSummary();

    const EditorEnvironment &m_environment;
    WhyKept m_whyKept;
    QList<Edited> m_rotations;
    int m_current = -1;
    bool m_filling = false;

    QListWidget *m_list;
    QWidget *m_form;
    QLineEdit *m_name;
    ShiftSequence *m_days;
    QLabel *m_summary;
};
