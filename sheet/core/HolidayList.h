#pragma once

#include "SheetRules.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A holiday list from outside, for the calendar: a CSV file of "date,name"
// lines (UTF-8 with or without byte-order mark, or GBK) or an iCalendar file
// of all-day events. A CSV line may end in a third column: "statutory" or
// "rest" (the holiday's kind) or "workday" (a make-up workday). A line that
// cannot be taken is told with its number and why; nothing is left out
// without a word.

enum class HolidayLineFault {
    NotDateAndName, // a CSV line that is not "date,name" or "date,name,kind"
    NotADate,       // a date that is no day of the calendar
    ListedTwice,    // a day an earlier line gave already
    NotAllDay,      // an event that starts at a time of day, not on a date
    NoSummary,      // an event without a name
    EndBeforeStart, // DTEND at or before DTSTART
    TooLong,        // an event of more days than a holiday list holds
    Repeating,      // RRULE: the days it stands for are not listed
    NotClosed,      // BEGIN:VEVENT without END:VEVENT
};

struct HolidayLineProblem
{
    int line = 0;   // 1 for the file's first line
    HolidayLineFault fault = HolidayLineFault::NotDateAndName;
    QString text;   // the line as it is, control characters shown as escapes
};

struct HolidayList
{
    QList<NamedDate> holidays; // of the kind their line gives, else statutory
    QList<NamedDate> workdays; // lines marked "workday"
    QList<HolidayLineProblem> refused;
};

// A holiday list is a page of dates: a longer file is refused unread.
inline constexpr qint64 kMaxHolidayFileBytes = 1024 * 1024;
// No holiday of a list lasts longer than this many days.
inline constexpr int kMaxHolidayDays = 31;

HolidayList ParseHolidayCsv(const QByteArray &bytes);
HolidayList ParseHolidayCalendar(const QByteArray &bytes);
// iCalendar when the text begins with BEGIN:VCALENDAR, else CSV.
HolidayList ParseHolidayFile(const QByteArray &bytes);

// The list's days added to the rules: its holidays to the holidays, its
// make-up workdays to the workdays. A day listed already keeps its entry, and
// a make-up workday stays one: the operator changes it by hand.
struct HolidayMerge
{
    int added = 0;         // holidays added
    int workdaysAdded = 0; // make-up workdays added
    int listedAlready = 0; // a holiday on a holiday, or a workday on any day the rules list
    int workdays = 0;      // a holiday on a make-up workday
};
HolidayMerge MergeHolidays(SheetRules &rules, const HolidayList &list);
