#pragma once

#include "OfficialCalendar.h"
#include "SheetRules.h"

#include <QList>

// A year's official arrangement put into the rules: each official day is
// added, or changed where that date holds another entry (another name, kind,
// or a holiday where the year has a make-up workday); the rules' other
// entries of that year (a company's own day off) are kept. One function for
// kvq and the calendar editor alike.
struct OfficialMergeDay
{
    enum class Change { Added, Changed, Kept };
    Change change = Change::Added;
    bool workday = false; // a make-up workday; else a holiday
    NamedDate day;        // as it is after the merge
    std::optional<NamedDate> was; // Changed: the entry it replaced
    bool wasWorkday = false;
};

struct OfficialMerge
{
    QList<OfficialMergeDay> days; // added, changed and kept, in date order
    int unchanged = 0;            // official days the rules held as they are
};

OfficialMerge MergeOfficialYear(SheetRules &rules, const OfficialYear &year);
