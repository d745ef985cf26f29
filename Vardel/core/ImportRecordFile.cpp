#include "ImportRecordFile.h"

#include "DryRunRecords.h"

#include "database/AttendanceDatabase.h"
#include "text/AnsiText.h"
#include "text/LanguageFile.h"
#include "text/VisibleText.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

// A record is shown as it stands, cut to a length that fits a line.
QString recordText(const KeptBytes &bytes)
{
    constexpr qsizetype kShown = 60;
    const QString text = AnsiText::decode(bytes.view()).trimmed();
    return bytes.cut ? text.first(qMin(kShown, text.size())) + QStringLiteral("...") : CutToLine(text, kShown);
}

// The line that quotes a database's words ends with its own full stop.
QString withoutFinalStop(QString text)
{
    while (text.endsWith(u'.') || text.endsWith(u'。'))
        text.chop(1);
    return text;
}

// What became of the records of one file.
struct FileTally
{
    bool transaction = false;
    int added = 0; // stored inside the transaction, lost again if it fails
    int known = 0;
    int refused = 0;
    int left = 0;  // left out before the database: a bad date, a cut-off record
    QString reason; // the first refusal's words

    void take(const ClockBatchOutcome &outcome)
    {
        added += outcome.added;
        known += outcome.duplicates;
        if (outcome.refused > 0 && refused == 0)
            reason = withoutFinalStop(outcome.reason);
        refused += outcome.refused;
    }

    void refuse(int rows, const QString &why)
    {
        if (refused == 0)
            reason = withoutFinalStop(why);
        refused += rows;
    }
};

// Stores the sorted rows a slice at a time, telling how many are done, so the
// progress moves while the database works. Slices are large: on PostgreSQL
// each is a COPY and an insert of its own, a few round trips apiece. False
// when a stop was asked for before a slice: a slice takes well under a
// second, so a stop takes hold soon.
bool storeSorted(const ImportContext &context, SortedRecords &sorted, FileTally &tally,
                 const DatabaseError &beginError, const std::function<void(qint64 done)> &onProgress)
{
    constexpr std::size_t kSlice = 1 << 16;
    std::vector<ClockRow> slice;
    qint64 done = 0;
    while (sorted.next(slice, kSlice)) {
        if (context.shouldStop())
            return false;
        const qint64 offered = qint64(slice.size());
        const int known = tally.known;
        if (!tally.transaction) {
            tally.refuse(int(offered), beginError.text);
        } else if (context.dryRunRecords && !context.dryRunRecords->sift(slice, &tally.known)) {
            tally.known = known;
            tally.refuse(int(offered), context.dryRunRecords->error());
        } else {
            tally.take(context.database->addClockRecords(slice));
        }
        done += offered;
        onProgress(done);
    }
    // What was stored stays, as with any refusal; the file keeps its name.
    if (!sorted.error().isEmpty())
        tally.refuse(int(sorted.rows() - done), sorted.error());
    return true;
}

void renameToBackup(const ImportContext &context, const TerminalFile &file)
{
    // Records appended or a file put in its place after the read would vanish
    // into the backup without ever being stored.
    if (file.disk.currentIdentity() != file.disk.identity || DiskFile::identityOf(file.path) != file.disk.identity) {
        context.addMessage(Msg::Lad::ChangedWhileImported, {file.name}, true);
        return;
    }
    const QString backupName = NextBackupName(context.terminalFolder, file.name);
    QString error;
    if (RenameWithoutReplacing(file.path, context.terminalFolder + u'/' + backupName, &error))
        context.addMessage(Msg::Lad::Renamed, {file.name, backupName});
    else
        context.addMessage(Msg::Lad::RenameFailed, {file.name, backupName, error}, true);
}

void countIntoRun(const ImportContext &context, const FileTally &tally)
{
    if (!context.tally)
        return;
    context.tally->newRecords += tally.added;
    context.tally->knownRecords += tally.known;
    context.tally->recordsNotImported += tally.refused + tally.left;
}

} // namespace

QString NextBackupName(const QString &folder, const QString &fileName)
{
    QString name = fileName + QStringLiteral(".bak");
    for (int n = 1; EntryKindOf(folder + u'/' + name) != EntryKind::Missing; ++n)
        name = fileName + u'.' + QString::number(n) + QStringLiteral(".bak");
    return name;
}

void ImportRecordFile(const ImportContext &context, const QString &fileName)
{
    const std::optional<TerminalFile> file = context.openTerminalFile(fileName, kRecordFileCeiling);
    if (!file)
        return;
    FileProgress progress(context.progress, file->name);
    RecordFileReader reader(file->device());
    if (!reader.readHeader()) {
        if (reader.failed())
            context.addMessage(Msg::Lad::CannotReadFile, {file->name, reader.errorString()}, true);
        else
            context.addMessage(Msg::Lad::WrongFormat, {file->name}, true);
        return;
    }
    context.addMessage(Msg::Lad::RecordCount, {reader.countText()});
    RecordFileReader::Record record;
    if (!reader.nextRecord(&record))
        return; // a header without records: the file stays for the next run

    // Reading is the first half of the progress, storing the second.
    const qint64 fileSize = reader.size();
    FileTally tally;
    SortedRecords sorted;
    bool readThrough = false;
    bool stopped = false;
    {
        LineBudget invalidLines(context, file->name, Msg::Lad::MoreInvalidDateTimes);
        LineBudget cutOffLines(context, file->name);
        qint64 counted = 0;
        readThrough = sorted.read(reader, record, LineBudget::kShown, [&](qint64 position, qint64 records) {
            progress.itemsRead(records - std::exchange(counted, records));
            progress.advance(position, 2 * fileSize);
            stopped = context.shouldStop();
            return !stopped;
        });
        const LeftOutRecords &leftOut = sorted.leftOut();
        for (const KeptBytes &text : leftOut.invalidTexts)
            invalidLines.add(context.language.message(Msg::Lad::InvalidDateTime, {file->name, recordText(text)}));
        invalidLines.countMore(leftOut.invalid - int(leftOut.invalidTexts.size()));
        for (const KeptBytes &text : leftOut.cutOffTexts)
            cutOffLines.add(context.language.message(Msg::Lad::CutOffRecord, {file->name, recordText(text)}));
        cutOffLines.countMore(leftOut.cutOff - int(leftOut.cutOffTexts.size()));
        tally.left = leftOut.invalid + leftOut.cutOff;
    }
    DatabaseError error;
    if (stopped) {
        context.addMessage(Msg::Lad::FileImportStopped, {file->name}, true);
        return;
    }
    if (!readThrough) {
        tally.refuse(int(sorted.rows()), sorted.error());
    } else {
        tally.transaction = context.database->beginTransaction(&error);
        const bool storedThrough = storeSorted(context, sorted, tally, error, [&](qint64 done) {
            progress.advance(fileSize + qint64(double(fileSize) * double(done) / double(sorted.rows())), 2 * fileSize);
        });
        if (!storedThrough) {
            if (tally.transaction)
                context.database->rollbackTransaction();
            if (context.dryRunRecords)
                context.dryRunRecords->finishFile(false);
            context.addMessage(Msg::Lad::FileImportStopped, {file->name}, true);
            tally.added = 0;
            tally.known = 0;
            tally.refused = int(sorted.rows());
            countIntoRun(context, tally);
            return;
        }
    }
    // A commit that fails leaves nothing of the file stored. A dry run's
    // file would have stored its records unless some were refused (on
    // PostgreSQL a refusal ends the whole file's transaction): later files
    // then find them stored.
    if (tally.transaction && context.dryRun) {
        context.database->rollbackTransaction();
        if (context.dryRunRecords && !context.dryRunRecords->finishFile(tally.refused == 0)) {
            tally.refuse(tally.added, context.dryRunRecords->error());
            tally.added = 0;
        }
    } else if (tally.transaction && !context.database->commitTransaction(&error)) {
        tally.refused += tally.added;
        tally.added = 0;
        tally.reason = withoutFinalStop(error.text);
    }
    context.addMessage(Msg::Lad::RecordFileSummary, {file->name, tally.added, tally.known, tally.refused + tally.left});
    countIntoRun(context, tally);
    if (reader.failed()) {
        context.addMessage(Msg::Lad::CannotReadFile, {file->name, reader.errorString()}, true);
        return;
    }
    if (tally.refused > 0) {
        context.addMessage(Msg::Lad::RecordsNotStored, {file->name, tally.refused, tally.reason}, true);
        return;
    }
    if (!context.dryRun)
        renameToBackup(context, *file);
}
