#include "FuzzInput.h"
#include "ImportBench.h"

#include "core/EmployeeFile.h"
#include "core/ImportEmployees.h"
#include "text/DecimalText.h"

#include <QHash>

#include <cstddef>
#include <cstdint>

// The terminal's employee file: any bytes, through the real employee import
// into a real SQLite database.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static ImportBench bench;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ImportEmployees(bench.start(QStringLiteral("YGDATA.KVQ"), bytes));

    // Never more employees than records in the file.
    const int stored = bench.count(QStringLiteral("Userinfo"));
    FUZZ_CHECK(stored <= bytes.count("(ygdata,"));
    if (bench.failures > 0)
        return 0;

    // Without a refusal every employee is there, with the last password the
    // file gave it and the rest from its first record.
    QHash<QString, EmployeeFields> expected;
    int records = 0;
    FuzzInput input(data, size);
    ScanEmployeeFile(
        &input,
        [&](const EmployeeFields &fields) {
            ++records;
            const QString userid = QString::number(decimalToInt(fields.number));
            auto it = expected.find(userid);
            if (it == expected.end())
                expected.insert(userid, fields);
            else
                it->password = fields.password;
        },
        [](qint64) {});
    FUZZ_CHECK(stored == expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QSqlQuery row = bench.query(QStringLiteral("SELECT Name, Pwd, Deptid, MgFlag FROM Userinfo WHERE Userid = ?"),
                                    {it.key()});
        FUZZ_CHECK(row.next());
        FUZZ_CHECK(row.value(0).toString() == it->name && row.value(1).toString() == it->password);
        FUZZ_CHECK(row.value(2).toInt() == decimalToInt(it->department) && row.value(3).toInt() == decimalToInt(it->doorFlag));
    }
    FUZZ_CHECK(bench.lines.size() == 1 && bench.lines[0].contains(QString::number(records)));
    // The file stays as it is.
    FUZZ_CHECK(bench.exists(QStringLiteral("YGDATA.KVQ")));
    return 0;
}
