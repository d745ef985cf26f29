#include "FuzzInput.h"
#include "ImportBench.h"

#include "core/ImportRecordFile.h"

#include <cstddef>
#include <cstdint>

// A record file as a terminal (or a broken disk) left it: any bytes, through
// the real import into a real SQLite database.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static ImportBench bench;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString name = QStringLiteral("KQDATA.kvq");
    ImportRecordFile(bench.start(name, bytes), name);

    // Stored rows never exceed the records in the file.
    FUZZ_CHECK(bench.count(QStringLiteral("Checkinout")) <= bytes.count("(kqdata,"));

    FuzzInput input(data, size);
    RecordFileReader reader(&input);
    bool hasRecords = false;
    bool everyValidStored = true;
    if (reader.readHeader()) {
        RecordFileReader::Record record;
        while (reader.nextRecord(&record)) {
            hasRecords = true;
            const std::optional<ClockRow> clock = record.complete ? ReadClockRecord(record) : std::nullopt;
            if (clock) {
                char time[ClockRow::kTimeLength];
                clock->formatTime(time);
                everyValidStored = everyValidStored
                    && bench.query(QStringLiteral("SELECT 1 FROM Checkinout WHERE Userid = ? AND CheckTime = ?"),
                                   {QString::fromLatin1(clock->useridText()), QString::fromLatin1(time, ClockRow::kTimeLength)})
                           .next();
            }
        }
    }
    // Renamed only when every record was stored, or dropped with a line
    // (incomplete and invalid records never reach the table).
    const bool renamed = !bench.exists(name);
    if (renamed)
        FUZZ_CHECK(everyValidStored && bench.exists(QStringLiteral("KQDATA.kvq.bak")));
    // Kept with records in it only with a reason shown.
    if (!renamed && hasRecords)
        FUZZ_CHECK(bench.failures > 0);
    return 0;
}
