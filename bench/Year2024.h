#pragma once

// The generated data clocks through 2024, a leap year of 366 days.
constexpr int kDaysOf2024 = 366;

// Day d (0-based) of 2024 as month and day of month.
inline void monthDay(int d, int *month, int *day)
{
    static const int lengths[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int m = 0;
    while (d >= lengths[m]) {
        d -= lengths[m];
        ++m;
    }
    *month = m + 1;
    *day = d + 1;
}
