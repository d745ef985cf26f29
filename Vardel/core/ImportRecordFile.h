#pragma once

#include "ImportContext.h"
#include "RecordFileReader.h"

#include <QDateTime>

#include <optional>

struct DatabaseError;

// Imports the record file ("KQDATA.kvq" or "KQNEDATA.kvq") of the current
// terminal folder into Checkinout, all of it in one transaction, and renames it
// to the next free backup name once every record is stored. A missing file
// says nothing; everything else is told in event lines. Needs the database.
void ImportRecordFile(const ImportContext &context, const QString &fileName);

enum class InsertResult {
    Added,
    Duplicate,       // already stored: dropped without a word
    Refused,         // the database would not take it; the error says why
    InvalidDateTime, // no real calendar date and time
};

// The values of one Checkinout row: Userid without leading zeros, the check
// time from the two-digit year, month, day, hour, minute and second, and the
// check type letter of the flag. Nothing for a date or time that is not real.
struct ClockRecord
{
    QString userid;
    QDateTime checkTime;
    QString checkType;
};
std::optional<ClockRecord> ReadClockRecord(const RecordFileReader::Record &record);

// Adds one record, its four fields as read from the file, to Checkinout.
InsertResult InsertCheckRecord(AttendanceDatabase &database, const RecordFileReader::Record &record,
                               DatabaseError *error);

// "KQDATA.kvq.bak", or when that is taken "KQDATA.kvq.1.bak", "KQDATA.kvq.2.bak"
// and so on: an older backup is never replaced.
QString NextBackupName(const QString &folder, const QString &fileName);
