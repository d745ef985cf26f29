#pragma once

#include <QDate>
#include <QString>

// The annual leave (年休假) due for a calendar year: by the whole years of
// work completed on 1 January (or on the joining date of a joiner that
// year), counted from the work-start date: under 1 year none, from 1 year 5
// days, from 10 years 10, from 20 years 15. A joiner or leaver of the year
// gets floor(days employed in it, both ends included, ÷ 365 × the days due).
struct AnnualEntitlement
{
    int yearsOfWork = 0;
    QDate countedFrom;   // the work-start date, or the joining date without one; invalid: neither known
    QDate countedOn;     // 1 January, or a joiner's joining date
    int due = 0;         // the step's days for a whole year
    int entitled = 0;    // the year's days after a joiner's or leaver's share
    int employedDays = 0; // of the year, for a share; 0 when employed all year
};

// Whole years from `from` to `on` (a 29 February counts its year on the 28th).
int WholeYearsBetween(QDate from, QDate on);

// hired/left/workStart: invalid when not known.
AnnualEntitlement AnnualEntitlementFor(int year, QDate workStart, QDate hired, QDate left);
