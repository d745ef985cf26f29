// Writes a disk folder for the import benchmark: DIR/disk/KVQ000/KQDATA.kvq
// with COUNT records as a terminal writes them, and DIR/records.csv with the
// same rows as the database stores them (Userid, CheckTime, CheckType).
// 1,000 employees clock four times a day from 2000 on, for as many days as
// COUNT needs, up to 2029 (the last year the two-digit years of the record
// files reach).
//
//   make_record_disk DIR [COUNT]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kEmployees = 1000;
constexpr int kHours[] = {8, 12, 13, 18};
constexpr char kTypes[] = {'I', 'O', '0', '1', 'i', 'o', 'M'};

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_record_disk DIR [COUNT]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const long count = argc > 2 ? std::atol(argv[2]) : 1000000;
    using namespace std::chrono;
    const sys_days first = year(2000) / January / 1;
    const long days = (sys_days(year(2029) / December / 31) - first).count() + 1;
    if (count <= 0 || count > days * 4 * kEmployees) {
        std::fprintf(stderr, "make_record_disk: COUNT must be 1 to %ld\n", days * 4 * kEmployees);
        return 2;
    }
    std::filesystem::create_directories(dir / "disk" / "KVQ000");
    FILE *kvq = std::fopen((dir / "disk" / "KVQ000" / "KQDATA.kvq").c_str(), "wb");
    FILE *csv = std::fopen((dir / "records.csv").c_str(), "wb");
    if (!kvq || !csv) {
        std::perror("make_record_disk");
        return 1;
    }
    std::fprintf(kvq, "(cmd,kqdata,ok,%ld)\r\n", count);
    for (long i = 0; i < count; ++i) {
        const int employee = int(i % kEmployees) + 1;
        const long slot = i / kEmployees;
        const year_month_day date(first + std::chrono::days(slot / 4));
        const int yearOfRecord = int(date.year());
        const unsigned month = unsigned(date.month());
        const unsigned day = unsigned(date.day());
        const int hour = kHours[slot % 4];
        const int minute = employee % 60;
        const int second = employee / 60 % 60;
        const int flag = int((i / 7) % 7);
        std::fprintf(kvq, "(kqdata,%06d,%02d%02u%02u,%02d%02d%02d,%d)\r\n", employee, yearOfRecord % 100, month, day, hour,
                     minute, second, flag);
        std::fprintf(csv, "%d,%d-%02u-%02u %02d:%02d:%02d,%c\n", employee, yearOfRecord, month, day, hour, minute, second,
                     kTypes[flag]);
    }
    return std::fclose(kvq) == 0 && std::fclose(csv) == 0 ? 0 : 1;
}
