#include "ImportRecordFile.h"

#include "database/AttendanceDatabase.h"
#include "text/AnsiText.h"
#include "text/DecimalText.h"
#include "text/LanguageFile.h"
#include "text/VisibleText.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Records are sorted and stored in batches of this many: in the order of the
// unique index its pages are written once per batch instead of once per
// record, and memory stays the same for a file of any length. A power of two:
// the batch's storage grows to exactly this size.
constexpr std::size_t kBatchRows = 1 << 18;

// A record is shown as it stands, cut to a length that fits a line.
QString recordText(const KeptBytes &bytes)
{
    constexpr qsizetype kShown = 60;
    const QString text = AnsiText::decode(bytes.view()).trimmed();
    return bytes.cut ? text.first(qMin(kShown, text.size())) + QStringLiteral("...") : CutToLine(text, kShown);
}

char checkTypeLetter(int flag)
{
    static constexpr std::array<char, 8> kLetters{'I', 'O', '0', '1', 'i', 'o', 'M', 'w'};
    return kLetters[flag >= 0 && flag <= 6 ? flag : 7];
}

// Characters 1-2, 3-4 and 5-6 of a date or time field, each read as a decimal
// integer; pieces past the end of a short field are empty and read as 0.
std::array<int, 3> twoDigitPieces(QByteArrayView field)
{
    std::array<int, 3> pieces{};
    const auto digit = [&](qsizetype i) { return field[i] >= '0' && field[i] <= '9'; };
    // The terminal's own form, six digits: read straight away.
    if (field.size() >= 6 && digit(0) && digit(1) && digit(2) && digit(3) && digit(4) && digit(5)) {
        for (int i = 0; i < 3; ++i)
            pieces[i] = (field[2 * i] - '0') * 10 + (field[2 * i + 1] - '0');
        return pieces;
    }
    const QByteArrayView head = field.first(qMin<qsizetype>(field.size(), 6));
    const bool ascii = std::all_of(head.begin(), head.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii) {
        for (qsizetype i = 0; 2 * i < head.size(); ++i)
            pieces[i] = decimalToInt(head.sliced(2 * i, qMin<qsizetype>(2, head.size() - 2 * i)));
        return pieces;
    }
    // Characters, not bytes, count: a field holding Chinese is decoded first.
    const QString text = AnsiText::decode(field);
    for (int i = 0; i < 3; ++i)
        pieces[i] = decimalToInt(QStringView(text).mid(2 * i, 2));
    return pieces;
}

// The terminal writes two-digit years: 00 to 29 are 2000 to 2029, 30 to 99
// are 1930 to 1999, as the platform's rule for date values reads them.
int fullYear(int twoDigitYear)
{
    if (twoDigitYear < 0 || twoDigitYear > 99)
        return twoDigitYear;
    return twoDigitYear < 30 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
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
};

// The valid records of a file on their way to the database, in batches.
class CheckRecordBatch
{
public:
    CheckRecordBatch(AttendanceDatabase &database, FileTally &tally)
        : m_database(database)
        , m_tally(tally)
    {
    }

    void add(const ClockRow &row)
    {
        m_rows.push_back(row);
        if (m_rows.size() == kBatchRows)
            flush();
    }

    // Stable: of two records with the same key the first in the file is
    // stored, as it would be in the file's order.
    void flush()
    {
        SortInIndexOrder(m_rows, m_scratch);
        m_tally.take(m_database.addClockRecords(m_rows));
        m_rows.clear();
    }

private:
    AttendanceDatabase &m_database;
    FileTally &m_tally;
    std::vector<ClockRow> m_rows;
    std::vector<ClockRow> m_scratch;
};

// Reads the four fields of one record and queues its row; false for a date
// or time that is not real.
bool InsertCheckRecord(CheckRecordBatch &batch, const RecordFileReader::Record &record)
{
    const std::optional<ClockRow> row = ReadClockRecord(record);
    if (!row)
        return false;
    batch.add(*row);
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

std::optional<ClockRow> ReadClockRecord(const RecordFileReader::Record &record)
{
    const auto [year, month, day] = twoDigitPieces(record.date.view());
    const auto [hour, minute, second] = twoDigitPieces(record.time.view());
    const int fullYearValue = fullYear(year);
    // Date values cover the years 100 to 9999; anything else is no real time.
    if (fullYearValue < 100 || fullYearValue > 9999 || !QDate::isValid(fullYearValue, month, day)
        || !QTime::isValid(hour, minute, second))
        return std::nullopt;
    ClockRow row;
    row.setUserid(decimalToInt(record.employee.view()));
    row.type = checkTypeLetter(decimalToInt(record.flag.view()));
    row.year = quint16(fullYearValue);
    row.month = quint8(month);
    row.day = quint8(day);
    row.hour = quint8(hour);
    row.minute = quint8(minute);
    row.second = quint8(second);
    return row;
}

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

    FileTally tally;
    DatabaseError error;
    tally.transaction = context.database->beginTransaction(&error);
    CheckRecordBatch batch(*context.database, tally);
    {
        LineBudget invalidLines(context, file->name, Msg::Lad::MoreInvalidDateTimes);
        LineBudget cutOffLines(context, file->name);
        do {
            progress.itemRead();
            progress.advance(reader.position(), reader.size());
            if (!record.complete) {
                ++tally.left;
                cutOffLines.add(context.language.message(Msg::Lad::CutOffRecord, {file->name, recordText(record.text)}));
            } else if (!tally.transaction) {
                if (tally.refused++ == 0)
                    tally.reason = withoutFinalStop(error.text);
            } else if (!InsertCheckRecord(batch, record)) {
                ++tally.left;
                invalidLines.add(context.language.message(Msg::Lad::InvalidDateTime, {file->name, recordText(record.text)}));
            }
        } while (reader.nextRecord(&record));
    }
    if (tally.transaction)
        batch.flush();
    // A commit that fails leaves nothing of the file stored.
    if (tally.transaction && context.dryRun) {
        context.database->rollbackTransaction();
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
