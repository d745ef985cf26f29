#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "core/EmployeeFile.h"

#include <cstddef>
#include <cstdint>

// The terminal's employee file: any bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QByteArrayView bytes = input.bytes();
    const qsizetype headers = bytes.count("(ygdata,");
    qsizetype records = 0;
    qsizetype last = 0;
    ScanEmployeeFile(
        &input,
        [&](const EmployeeFields &f) {
            ++records;
            FUZZ_CHECK(!f.number.isEmpty() && !f.department.isEmpty() && !f.password.isEmpty() && !f.doorFlag.isEmpty());
            for (const QString *field : {&f.number, &f.name, &f.department, &f.password, &f.doorFlag})
                FUZZ_CHECK(!field->contains(u'(') && !field->contains(u','));
        },
        [&](qint64 position) {
            FUZZ_CHECK(position >= last && position <= bytes.size());
            last = position;
        });
    FUZZ_CHECK(records <= headers);
    return 0;
}
