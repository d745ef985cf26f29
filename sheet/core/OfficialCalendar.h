#pragma once

#include "HolidayList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// China's official holiday arrangements, built into the programs: every day
// of each holiday break with its kind, and every make-up workday, by year,
// each year with the State Council notice it comes from. The data is a
// holiday list (res/calendar/china-official.csv) read by the same reader as
// the lists a clerk imports.

struct OfficialYear
{
    int year = 0;
    QString source; // the notice, in its own words
    QList<NamedDate> holidays; // in date order, each of its kind
    QList<NamedDate> workdays;       // in date order
};

// The years shipped, in order.
QList<int> OfficialCalendarYears();
// Nothing for a year not shipped.
std::optional<OfficialYear> OfficialCalendar(int year);
// What of the built-in files could not be taken, a line each (a line
// refused, a day of a year without a source): empty in a sound build.
QStringList OfficialCalendarProblems();
