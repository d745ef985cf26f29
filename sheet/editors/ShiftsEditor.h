#pragma once

#include "EditedRules.h"
#include "EditorEnvironment.h"

#include <QDialog>
#include <QHash>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class RotationsPart;
class QTimeEdit;
class ShiftTimeline;

// The shifts of the rules, every field of each, with the day's window on a
// time line; the rotations of them (轮班); and what holds for all of them
// (the merging of duplicate punches, the start of a day, the pay period and
// its overtime cap). OK stores them when the core finds the rules sound. A
// shift or rotation renamed here is renamed where the assignments name it;
// one that a rotation or assignment names cannot be removed.
class ShiftsEditor : public QDialog
{
    Q_OBJECT
public:
    // A window narrower than this on either side is warned of.
    static constexpr int kNarrowWindowMinutes = 60;

    explicit ShiftsEditor(EditorEnvironment environment, QWidget *parent = nullptr);

    // Reads the stored rules; false when the database failed (told).
    bool load();
    void accept() override;

private:
    void addShift();
    void removeShift();
    // Why the shift of row cannot go: a line per rotation, and per
    // department, team or employee whose assignment names it; none when it can.
    QStringList usesOf(int row) const;
    // Why the rotation named cannot go, the others being without.
    QStringList rotationAssigned(const QList<Rotation> &without, const QString &name) const;
    // The shifts and rotations as the editor has them, into rules.
    void putInShifts(SheetRules &rules) const;
    QList<std::pair<int, QString>> shiftChoices() const;
    void showShift(int row);
    void addBreakRow(const ShiftBreak &piece);
    void removeBreak();
    // The form into the shift shown, the list and the time line.
    void formChanged();
    // The time line of the shift, and the warning under it when the window
    // leaves less than an hour on either side.
    void showTimeline(const Shift &shift);
    Shift formShift() const;
    void fillForm(const Shift &shift);

    EditorEnvironment m_environment;
    EditedRules m_rules;
    QList<Shift> m_shifts;
    // A key for each of m_shifts that stays when it is renamed, and the name
    // each was read with (none for one added here).
    QList<int> m_keys;
    QHash<int, QString> m_readAs;
    int m_nextKey = 0;
    int m_current = -1;
    bool m_filling = false;

    QTabWidget *m_parts;
    RotationsPart *m_rotations;
    QListWidget *m_list;
    QWidget *m_form;
    QLineEdit *m_name;
    QTimeEdit *m_start;
    QTimeEdit *m_end;
    QList<std::pair<int Shift::*, QSpinBox *>> m_minutes;
    QTableWidget *m_breaks;
    QComboBox *m_pairing;
    QCheckBox *m_needsApproval;
    QCheckBox *m_flexible;
    QSpinBox *m_required;
    QTimeEdit *m_latestStart;
    ShiftTimeline *m_timeline;
    QLabel *m_narrowWindow;
    // What holds for every shift.
    QSpinBox *m_duplicateSeconds;
    QTimeEdit *m_dayStart;
    QSpinBox *m_periodStartDay;
    QSpinBox *m_overtimeCap;
};
