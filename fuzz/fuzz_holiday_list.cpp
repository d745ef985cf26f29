#include "FuzzCheck.h"

#include "core/HolidayList.h"

#include <QSet>

#include <cstddef>
#include <cstdint>

// A holiday list from outside, CSV or iCalendar: every day taken (holiday
// or workday) is a real day, taken once and named; every line told is one of the file's, shown
// without control characters.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const HolidayList list = ParseHolidayFile(bytes);
    QSet<QDate> days;
    for (const NamedDate &day : list.holidays) {
        FUZZ_CHECK(day.date.isValid());
        FUZZ_CHECK(!days.contains(day.date));
        FUZZ_CHECK(!day.name.trimmed().isEmpty());
        days += day.date;
    }
    for (const NamedDate &day : list.workdays) {
        FUZZ_CHECK(day.date.isValid());
        FUZZ_CHECK(!days.contains(day.date));
        FUZZ_CHECK(!day.name.trimmed().isEmpty());
        days += day.date;
    }
    const qsizetype lines = bytes.count('\n') + 1;
    for (const HolidayLineProblem &problem : list.refused) {
        FUZZ_CHECK(problem.line >= 1 && problem.line <= lines);
        for (const QChar c : problem.text)
            FUZZ_CHECK(c.category() != QChar::Other_Control);
    }
    return 0;
}
