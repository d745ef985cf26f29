#pragma once

#include "EditedRules.h"
#include "EditorEnvironment.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTableWidget;
class QTimeEdit;
class ShiftTimeline;

// The shifts of the rules, every field of each, with the day's window on a
// time line, and what holds for all of them (the merging of duplicate
// punches, the start of a day). OK stores them when the core finds the rules
// sound.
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
    // Why the shift of row cannot go: a line per department or employee
    // whose stored assignment names it; none when it can.
    QStringList assignmentsOf(int row) const;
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
    int m_current = -1;
    bool m_filling = false;

    QListWidget *m_list;
    QWidget *m_form;
    QLineEdit *m_name;
    QTimeEdit *m_start;
    QTimeEdit *m_end;
    QList<std::pair<int Shift::*, QSpinBox *>> m_minutes;
    QTableWidget *m_breaks;
    QComboBox *m_pairing;
    QCheckBox *m_flexible;
    QSpinBox *m_required;
    QTimeEdit *m_latestStart;
    ShiftTimeline *m_timeline;
    QLabel *m_narrowWindow;
    // What holds for every shift.
    QSpinBox *m_duplicateSeconds;
    QTimeEdit *m_dayStart;
};
