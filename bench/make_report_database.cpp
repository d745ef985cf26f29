// Fills a SQLite database that has the attendance schema (res/schema/sqlite.sql)
// for the report benchmark: EMPLOYEES employees clocking through 2024, four
// times on most days and five on every tenth, about 1.5 million records for
// 1,000 employees. The records go in day by day, as imports of the terminals'
// files would store them; every twentieth employee has no Userinfo row.
//
//   make_report_database DB_FILE [EMPLOYEES]
#include "BenchDatabase.h"
#include "Year2024.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kHours[] = {8, 12, 13, 18, 21};
constexpr const char *kTypes[] = {"I", "O", "i", "o", "M"};
} // namespace

int main(int argc, char *argv[])
{
    BenchDatabase database("make_report_database");
    int employees = 0;
    if (const int usage = database.readArguments(argc, argv, &employees))
        return usage;
    bool ok = database.open(argv[1]);
    for (int e = 1; ok && e <= employees; ++e) {
        if (e % 20 == 0)
            continue;
        ok = database.addEmployee(e);
    }
    long records = 0;
    for (int d = 0; ok && d < kDaysOf2024; ++d) {
        int month = 0;
        int day = 0;
        monthDay(d, &month, &day);
        for (int e = 1; ok && e <= employees; ++e) {
            const std::string userid = std::to_string(e);
            const int checks = (e * 7 + d) % 10 == 0 ? 5 : 4;
            for (int c = 0; ok && c < checks; ++c) {
                char time[32];
                std::snprintf(time, sizeof time, "2024-%02d-%02d %02d:%02d:%02d", month, day, kHours[c], e % 60, d % 60);
                ok = database.addCheck(userid, time, kTypes[c]);
                ++records;
            }
        }
    }
    ok = ok && database.commit();
    if (ok)
        std::printf("%d employees, %ld records\n", employees, records);
    return ok ? 0 : 1;
}
