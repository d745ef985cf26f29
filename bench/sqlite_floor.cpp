// The floor for the record import on the embedded engine: the rows of
// DIR/records.csv, sorted in the order of the unique index, inserted through
// SQLite's own interface with one prepared statement in one transaction. No
// parsing of a record file, no checks: what SQLite itself needs. Prints the
// seconds the inserts and the commit took, reading the CSV not counted.
//
//   sqlite_floor DATABASE CSV
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Flat rows, as the importer keeps them: no allocation per field.
struct Row
{
    char userid[12];
    char time[20];
    char type;
    bool operator<(const Row &other) const
    {
        const int byUser = std::strcmp(userid, other.userid);
        return byUser != 0 ? byUser < 0 : std::strcmp(time, other.time) < 0;
    }
};

bool ok(int result, sqlite3 *db)
{
    if (result == SQLITE_OK || result == SQLITE_DONE)
        return true;
    std::fprintf(stderr, "sqlite_floor: %s\n", sqlite3_errmsg(db));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sqlite_floor DATABASE CSV\n");
        return 2;
    }
    std::vector<Row> rows;
    FILE *csv = std::fopen(argv[2], "r");
    if (!csv) {
        std::perror("sqlite_floor");
        return 1;
    }
    Row row{};
    while (std::fscanf(csv, "%11[^,],%19[^,],%c\n", row.userid, row.time, &row.type) == 3)
        rows.push_back(row);
    std::fclose(csv);
    std::stable_sort(rows.begin(), rows.end());

    const auto start = std::chrono::steady_clock::now();
    sqlite3 *db = nullptr;
    sqlite3_stmt *insert = nullptr;
    if (!ok(sqlite3_open(argv[1], &db), db) || !ok(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db)
        || !ok(sqlite3_prepare_v2(db, "INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?) "
                                      "ON CONFLICT DO NOTHING", -1, &insert, nullptr), db))
        return 1;
    for (const Row &row : rows) {
        sqlite3_bind_text(insert, 1, row.userid, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, row.time, -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, &row.type, 1, SQLITE_STATIC);
        if (!ok(sqlite3_step(insert), db))
            return 1;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    const bool committed = ok(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
    std::printf("%.2f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return committed ? 0 : 1;
}
