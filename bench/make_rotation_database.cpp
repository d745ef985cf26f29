// Fills a SQLite database that has the attendance schema (res/schema/sqlite.sql)
// for the rotation benchmark (bench/run-rotation-bench.sh): EMPLOYEES
// employees clocking through 2024 on the shifts of the rules that script
// writes (早班 06:00-14:00, 中班 14:00-22:00, 夜班 22:00-06:00, a half-hour meal
// break in each), about 1.5 million records for 1,000 employees:
//   - employees whose number is 1, 4 or 7 modulo 10 have candidate shifts:
//     they work Monday to Friday, a week on 早班, then 中班, then 夜班, in a
//     turn of their own, and their first punch chooses the shift;
//   - the others are in four crews (team 甲, 乙, 丙, 丁 by number modulo 4) on
//     the 8-day cycle 早, 早, 中, 中, 夜, 夜, rest, rest, each crew two days on
//     from the one before, so that every shift is worked every day.
// A working day has its in, the meal break's out and in, and its out; on
// every other day the in and the meal's in are pressed twice, on the days
// between the out (a second press within the rules' duplicateSeconds). A
// candidate leaves a night shift a few minutes early, within the rules'
// earlyGrace. Every employee has a Userinfo row and a department, 1 to 12.
// The records go in day by day, as imports of the terminals' files would
// store them.
//
//   make_rotation_database DB_FILE [EMPLOYEES]
// prints one line per employee in number order: a crew member's
// "number,team" (the employee file that bench/run-rotation-bench.sh
// imports), a candidate's "candidate NUMBER".
#include "BenchDatabase.h"
#include "Year2024.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char *kTeams[] = {"甲", "乙", "丙", "丁"};
// Shift s (0 早, 1 中, 2 夜): its start and its meal break, in minutes from the day's midnight.
constexpr int kStart[] = {6 * 60, 14 * 60, 22 * 60};
constexpr int kMeal[] = {10 * 60, 18 * 60, 26 * 60};
constexpr int kLength = 8 * 60;
// The cycle's day k (0-based): its shift, or -1 for rest.
constexpr int kCycle[] = {0, 0, 1, 1, 2, 2, -1, -1};

bool isCandidate(int e)
{
    const int last = e % 10;
    return last == 1 || last == 4 || last == 7;
}

// The shift employee e works on day d of 2024 (0-based), or -1.
int shiftOn(int e, int d)
{
    if (isCandidate(e)) {
        const int weekday = d % 7; // 0 Monday: 2024-01-01 was one
        if (weekday >= 5)
            return -1;
        return (d / 7 + e) % 3;
    }
    const int crew = e % 4;
    // Crew c's cycle started 2c days before 2024-01-01 (its anchor).
    return kCycle[(d + 2 * crew) % 8];
}

} // namespace

int main(int argc, char *argv[])
{
    BenchDatabase database("make_rotation_database");
    int employees = 0;
    if (const int usage = database.readArguments(argc, argv, &employees))
        return usage;
    bool ok = database.open(argv[1]);
    for (int e = 1; ok && e <= employees; ++e)
        ok = database.addEmployee(e);
    const auto add = [&](const std::string &userid, int d, int minute, int second, const char *type) {
        // A night shift's morning falls on the next day; none past the year.
        d += minute / (24 * 60);
        minute %= 24 * 60;
        if (d >= kDaysOf2024)
            return true;
        int month = 0;
        int day = 0;
        monthDay(d, &month, &day);
        char time[32];
        std::snprintf(time, sizeof time, "2024-%02d-%02d %02d:%02d:%02d", month, day, minute / 60, minute % 60, second);
        return database.addCheck(userid, time, type);
    };
    long records = 0;
    for (int d = 0; ok && d < kDaysOf2024; ++d) {
        for (int e = 1; ok && e <= employees; ++e) {
            const int s = shiftOn(e, d);
            if (s < 0)
                continue;
            const std::string userid = std::to_string(e);
            // In a few minutes before the start, out a few after the end.
            const int in = kStart[s] - 1 - (e + d) % 12;
            // A candidate's night ends a little early (within the grace): a punch
            // past its end would be the next day's, whose earliest window opens first.
            const int out = isCandidate(e) && s == 2 ? kStart[s] + kLength - 6 - (e + d) % 5
                                                     : kStart[s] + kLength + (e * 3 + d) % 20;
            const int second = e % 40;
            const bool twiceIn = (e + d) % 2 == 0;
            const int mealIn = kMeal[s] + 25 + e % 5;
            ok = add(userid, d, in, second, "I") && (!twiceIn || add(userid, d, in, second + 15, "I"))
                 && add(userid, d, kMeal[s] + e % 5, second, "O") && add(userid, d, mealIn, second, "I")
                 && (!twiceIn || add(userid, d, mealIn, second + 15, "I")) && add(userid, d, out, second, "O")
                 && (twiceIn || add(userid, d, out + 1, 0, "O"));
            records += twiceIn ? 6 : 5;
        }
    }
    if (!ok || !database.commit())
        return 1;
    for (int e = 1; e <= employees; ++e) {
        if (isCandidate(e))
            std::printf("candidate %d\n", e);
        else
            std::printf("%d,%s\n", e, kTeams[e % 4]);
    }
    std::fprintf(stderr, "%d employees, about %ld records\n", employees, records);
    return 0;
}
