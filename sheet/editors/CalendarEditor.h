#pragma once

#include "EditedRules.h"
#include "EditorEnvironment.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QSpinBox;
class YearView;

// The holidays and make-up workdays of the rules on a year's calendar. A
// click turns a day from an ordinary day into a holiday, a make-up workday,
// and back; a holiday list comes in from a CSV or iCalendar file, a year's
// official arrangement from the built-in calendar.
class CalendarEditor : public QDialog
{
    Q_OBJECT
public:
    explicit CalendarEditor(EditorEnvironment environment, QWidget *parent = nullptr);

    bool load();
    void accept() override;
    // Imports the holiday list at path; what it took and refused is told.
    void importHolidays(const QString &path);
    // Puts the official arrangement of the year shown into the calendar.
    void importOfficial();

private:
    void toggle(QDate day);
    void select(QDate day);
    void nameChanged(const QString &name);
    void showMarks();
    NamedDate *entryOn(QDate day);

    EditorEnvironment m_environment;
    EditedRules m_rules;
    QList<NamedDate> m_holidays;
    QList<NamedDate> m_workdays;
    QDate m_selected;

    QSpinBox *m_year;
    YearView *m_view;
    QLabel *m_nameLabel;
    QLineEdit *m_name;
};
