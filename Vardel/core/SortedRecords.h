#pragma once

#include "RecordFileReader.h"
#include "database/ClockRow.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What reading a record file left out of its rows.
struct LeftOutRecords
{
    // The texts of the first records of each kind, to be named in a line;
    // beyond them only their number is kept.
    std::vector<KeptBytes> invalidTexts, cutOffTexts;
    int invalid = 0; // no real date and time
    int cutOff = 0;  // cut off at the end of the file
};

// The valid records of a record file in the order of the unique index
// (Userid, CheckTime), of two equal keys the first in the file first, so
// that the database takes the whole file in one pass over its index: a file
// that arrives in time order, with the employees interleaved, would otherwise
// be inserted all over the index once per batch. A file longer than one run
// is sorted a run at a time; the runs are set aside in an unnamed file of the
// system's temporary folder, which no other program sees and which vanishes
// with the program, and merged. Memory stays the same for a file of any length.
class SortedRecords
{
public:
    SortedRecords();
    ~SortedRecords();
    SortedRecords(const SortedRecords &) = delete;
    SortedRecords &operator=(const SortedRecords &) = delete;

    // Reads from the first record (read already) to the end of the file.
    // named: how many left-out records of each kind keep their text;
    // onRead: the reader's position and the records read so far, now and
    // then; false from it stops the read. False when a run cannot be set
    // aside (error() says why) or when onRead stopped it.
    bool read(RecordFileReader &reader, const RecordFileReader::Record &first, int named,
              const std::function<bool(qint64 position, qint64 records)> &onRead);

    const LeftOutRecords &leftOut() const;
    qint64 rows() const; // valid: to be stored

    // The next rows in order, at most `most` of them, in place of what the
    // slice held. False at the end, or when a run cannot be read back
    // (error() then says why).
    bool next(std::vector<ClockRow> &slice, std::size_t most);

    QString error() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The Checkinout row of one record: Userid without leading zeros, the check
// time from the two-digit year, month, day, hour, minute and second, and the
// check type letter of the flag. Nothing for a date or time that is not real.
std::optional<ClockRow> ReadClockRecord(const RecordFileReader::Record &record);
