#pragma once

#include "ClockRow.h"

#include <QString>

#include <memory>
#include <span>

class QSqlDatabase;

// What became of a batch of clock records.
struct ClockBatchOutcome
{
    int added = 0;
    int duplicates = 0; // stored already, or twice in what was offered: dropped
    int refused = 0;
    QString reason;     // the first refusal's words
    bool transactionEnded = false; // the refusal ended the file's transaction

    void refuse(int rows, const QString &why)
    {
        if (refused == 0)
            reason = why;
        refused += rows;
    }
};

// How one engine stores clock records inside the file's open transaction.
// Each engine's fast path lives in a file of its own behind this.
class ClockRecordWriter
{
public:
    virtual ~ClockRecordWriter() = default;

    // Stores the rows in the order given; a row that is stored already is a
    // duplicate and is dropped.
    virtual ClockBatchOutcome write(std::span<const ClockRow> rows) = 0;
};

// Without a unique index on (Userid, CheckTime) the database would store a
// record twice: each record is then looked for first.
enum class DuplicateCheck { ByIndex, LookFirst };
