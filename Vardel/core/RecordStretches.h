#pragma once

#include "RecordFileReader.h"
#include "database/ClockRow.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// One stretch of a record file as read: its valid records in the order of
// the unique index, and what was left out of it.
struct RecordStretch
{
    std::vector<ClockRow> rows;
    // The texts of the left-out records still to be named in a line; beyond
    // the lines shown per file only their number travels.
    std::vector<KeptBytes> invalidTexts, cutOffTexts;
    int invalid = 0;
    int cutOff = 0;
    qint64 records = 0;  // read in this stretch
    qint64 position = 0; // in the file, where the stretch ends
};

// Reads a record file on a thread of its own while the caller stores what
// was read before: reading and sorting a stretch take as long again as
// storing one would otherwise add to the import. Two stretches are in use at
// a time, one being filled and one being stored, so memory stays the same for
// a file of any length.
class RecordStretches
{
public:
    // Starts reading after the header, with the first record already read.
    // named: how many left-out records of each kind get their text handed on.
    RecordStretches(RecordFileReader &reader, const RecordFileReader::Record &first, int named);
    ~RecordStretches(); // waits for the reading to end

    RecordStretches(const RecordStretches &) = delete;
    RecordStretches &operator=(const RecordStretches &) = delete;

    // The next stretch, or null when the file is read through; give it back
    // when done with it.
    RecordStretch *next();
    void giveBack(RecordStretch *stretch);

private:
    void read(RecordFileReader::Record record, int named);
    RecordStretch *takeEmpty();
    void handOver(RecordStretch *stretch);

    RecordFileReader &m_reader;
    RecordStretch m_stretches[2];
    std::vector<ClockRow> m_scratch;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<RecordStretch *> m_empty;
    std::optional<RecordStretch *> m_full; // null inside: the end
    std::thread m_thread;
};

// The Checkinout row of one record: Userid without leading zeros, the check
// time from the two-digit year, month, day, hour, minute and second, and the
// check type letter of the flag. Nothing for a date or time that is not real.
std::optional<ClockRow> ReadClockRecord(const RecordFileReader::Record &record);
