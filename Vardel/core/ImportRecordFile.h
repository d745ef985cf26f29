#pragma once

#include "ImportContext.h"
#include "SortedRecords.h"

// Imports the record file ("KQDATA.kvq" or "KQNEDATA.kvq") of the current
// terminal folder into Checkinout, all of it in one transaction, and renames it
// to the next free backup name once every record is stored and the file is
// still the one that was read. A missing file says nothing; everything else is
// told in event lines. Needs the database. A dry run rolls the transaction
// back and renames nothing; with the run's dryRunRecords a record that an
// earlier file would have stored counts as stored already, so that its
// figures are the run's.
void ImportRecordFile(const ImportContext &context, const QString &fileName);

// No terminal writes a record file this large (about 60 million records).
constexpr qint64 kRecordFileCeiling = qint64(2) << 30;

// "KQDATA.kvq.bak", or when that is taken "KQDATA.kvq.1.bak", "KQDATA.kvq.2.bak"
// and so on: an older backup, or anything else of that name, is never replaced.
QString NextBackupName(const QString &folder, const QString &fileName);
