#include "ImportRecordFile.h"

#include "CheckTime.h"
#include "database/AttendanceDatabase.h"
#include "text/AnsiText.h"
#include "text/DecimalText.h"
#include "text/LanguageFile.h"

#include <QFile>

#include <algorithm>
#include <array>

namespace {

// Records with a bad date or time are named one by one up to this many per
// file; the rest are counted in one line, so a broken file cannot flood the list.
constexpr int kNamedInvalidRecords = 10;

// A record is shown as it stands, cut to a length that fits a line.
QString recordText(QByteArrayView bytes)
{
    constexpr qsizetype kShown = 60;
    const QString text = AnsiText::decode(bytes.first(qMin(bytes.size(), kShown + 1))).trimmed();
    return text.size() > kShown ? text.first(kShown) + QStringLiteral("...") : text;
}

const QString &checkTypeLetter(int flag)
{
    static const std::array<QString, 8> letters{
        QStringLiteral("I"), QStringLiteral("O"), QStringLiteral("0"), QStringLiteral("1"),
        QStringLiteral("i"), QStringLiteral("o"), QStringLiteral("M"), QStringLiteral("w")};
    return letters[flag >= 0 && flag <= 6 ? flag : 7];
}

// Characters 1-2, 3-4 and 5-6 of a date or time field, each read as a decimal
// integer; pieces past the end of a short field are empty and read as 0.
std::array<int, 3> twoDigitPieces(QByteArrayView field)
{
    std::array<int, 3> pieces{};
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
    int refused = 0;
    QString reason;  // the first refusal's words
    int invalid = 0;

    void refuse(const QString &why)
    {
        if (refused++ == 0)
            reason = withoutFinalStop(why);
    }
};

void offerRecord(const ImportContext &context, const QString &fileName, const RecordFileReader::Record &record,
                 FileTally &tally, const QString &beginError)
{
    const LanguageFile &language = context.language;
    if (!record.complete) {
        context.addLine(language.message(Msg::Lad::CutOffRecord, {fileName, recordText(record.text)}), true);
        return;
    }
    if (!tally.transaction) {
        tally.refuse(beginError);
        return;
    }
    DatabaseError error;
    switch (InsertCheckRecord(*context.database, record, &error)) {
    case InsertResult::Added:
        ++tally.added;
        break;
    case InsertResult::Duplicate:
        break;
    case InsertResult::Refused:
        tally.refuse(error.text);
        break;
    case InsertResult::InvalidDateTime:
        if (++tally.invalid <= kNamedInvalidRecords)
            context.addLine(language.message(Msg::Lad::InvalidDateTime, {fileName, recordText(record.text)}), true);
        break;
    }
}

void renameToBackup(const ImportContext &context, const QString &path, const QString &fileName)
{
    const QString backupName = NextBackupName(context.terminalFolder, fileName);
    QFile file(path);
    if (file.rename(context.terminalFolder + u'/' + backupName))
        context.addLine(context.language.message(Msg::Lad::Renamed, {fileName, backupName}));
    else
        context.addLine(context.language.message(Msg::Lad::RenameFailed, {fileName, backupName, file.errorString()}), true);
}

} // namespace

std::optional<ClockRecord> ReadClockRecord(const RecordFileReader::Record &record)
{
    const auto [year, month, day] = twoDigitPieces(record.date);
    const auto [hour, minute, second] = twoDigitPieces(record.time);
    const std::optional<double> value = DateValue(FullYear(year), month, day, hour, minute, second);
    if (!value)
        return std::nullopt;
    return ClockRecord{QString::number(decimalToInt(record.employee)), DateTimeFromValue(*value),
                       checkTypeLetter(decimalToInt(record.flag))};
}

InsertResult InsertCheckRecord(AttendanceDatabase &database, const RecordFileReader::Record &record,
                               DatabaseError *error)
{
    const std::optional<ClockRecord> clock = ReadClockRecord(record);
    if (!clock)
        return InsertResult::InvalidDateTime;
    switch (database.addClockRecord(clock->userid, clock->checkTime, clock->checkType, error)) {
    case AttendanceDatabase::AddResult::Added:
        return InsertResult::Added;
    case AttendanceDatabase::AddResult::Duplicate:
        return InsertResult::Duplicate;
    case AttendanceDatabase::AddResult::Failed:
        break;
    }
    return InsertResult::Refused;
}

QString NextBackupName(const QString &folder, const QString &fileName)
{
    QString name = fileName + QStringLiteral(".bak");
    for (int n = 1; QFile::exists(folder + u'/' + name); ++n)
        name = fileName + u'.' + QString::number(n) + QStringLiteral(".bak");
    return name;
}

void ImportRecordFile(const ImportContext &context, const QString &fileName)
{
    const LanguageFile &language = context.language;
    const QString path = context.terminalFolder + u'/' + fileName;
    const std::optional<QByteArray> bytes = context.readTerminalFile(fileName);
    if (!bytes)
        return;
    FileProgress progress(context.progress);
    RecordFileReader reader(*bytes);
    if (!reader.readHeader()) {
        context.addLine(language.message(Msg::Lad::WrongFormat, {fileName}), true);
        return;
    }
    context.addLine(language.message(Msg::Lad::RecordCount, {reader.countText()}));
    RecordFileReader::Record record;
    if (!reader.nextRecord(&record))
        return; // a header without records: the file stays for the next run

    FileTally tally;
    DatabaseError error;
    tally.transaction = context.database->beginTransaction(&error);
    const QString beginError = error.text;
    do {
        progress.advance(reader.position(), reader.size());
        offerRecord(context, fileName, record, tally, beginError);
    } while (reader.nextRecord(&record));

    if (tally.invalid > kNamedInvalidRecords)
        context.addLine(language.message(Msg::Lad::MoreInvalidDateTimes, {fileName, tally.invalid - kNamedInvalidRecords}), true);
    // A commit that fails leaves nothing of the file stored.
    if (tally.transaction && !context.database->commitTransaction(&error)) {
        tally.refused += tally.added;
        tally.reason = withoutFinalStop(error.text);
    }
    if (tally.refused > 0) {
        context.addLine(language.message(Msg::Lad::RecordsNotStored, {fileName, tally.refused, tally.reason}), true);
        return;
    }
    renameToBackup(context, path, fileName);
}
