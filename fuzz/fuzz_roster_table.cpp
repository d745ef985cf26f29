#include "FuzzCheck.h"

#include "employees/RosterTable.h"

#include <cstddef>
#include <cstdint>

// An employee file from outside, CSV or a workbook (a zip of XML parts): rows
// come in the order of their lines, each with at most a sheet's columns,
// whatever the zip's headers and sizes claim.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    int last = 0;
    QString error;
    const bool read = ReadRosterTable(
        bytes,
        [&](int line, const QList<RosterCell> &cells) {
            FUZZ_CHECK(line >= 1);
            FUZZ_CHECK(line > last);
            FUZZ_CHECK(cells.size() <= 16384 || !IsZipFile(bytes));
            last = line;
            return true;
        },
        &error);
    FUZZ_CHECK(read || !error.isEmpty());
    return 0;
}
