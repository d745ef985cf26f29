/*
 * Turns report days into rows of text and writes them as CSV or as a padded table, in UTF-8 or
 * GBK. ReportRowTexts makes the cells for both writers, and each finished line goes through
 * EncodedLineWriter, which encodes it, counts lossy lines and keeps the error text. A writer's
 * begin comes before its addDay calls: it writes the titles, and for the table it also fixes the
 * column widths that the rows are padded to.
 */
#include "ReportWriters.h"

#include "text/AnsiText.h"
#include "text/DisplayWidth.h"
#include "text/LanguageFile.h"
#include "text/VisibleText.h"

#include <QIODevice>

#include <algorithm>

namespace {

// The order of the titles and of the row texts; the values also index the table's widths, so all
// three change together.
enum Column { Number, Name, Department, Date, FirstCheck, LastCheck, CheckCount, Checks, ColumnCount };

// Dates and times without the locale's formatting machinery: they are made
// for every row and every check, and QDate::toString alone took a tenth of a
// year's report.
void appendDigits(QString &text, int value, int digits)
{
    // The divisor starts at the highest place wanted, which keeps leading zeros: 7 in two digits
    // gives 7 / 10 % 10 = 0, then 7, so "07". Any digit count but 4 is taken as 2.
    for (int divisor = digits == 4 ? 1000 : 10; divisor > 0; divisor /= 10)
        text += QChar(char16_t(u'0' + value / divisor % 10));
}

void appendTime(QString &text, QTime time)
{
    appendDigits(text, time.hour(), 2);
    text += u':';
    appendDigits(text, time.minute(), 2);
    text += u':';
    appendDigits(text, time.second(), 2);
}

QString timeText(QTime time)
{
    QString text;
    text.reserve(8);
    appendTime(text, time);
    return text;
}

QString dateText(QDate date)
{
    // Four digits cannot hold these years, so Qt formats them; an invalid date, whose year is 0,
    // comes out empty.
    if (date.year() < 1 || date.year() > 9999)
        return date.toString(Qt::ISODate);
    QString text;
    text.reserve(10);
    appendDigits(text, date.year(), 4);
    text += u'-';
    appendDigits(text, date.month(), 2);
    text += u'-';
    appendDigits(text, date.day(), 2);
    return text;
}

QString departmentText(const ReportEmployee &employee)
{
    // No department gives an empty cell, which stays distinct from a department 0.
    return employee.department ? QString::number(*employee.department) : QString();
}

// A cell that a spreadsheet would take for a formula (names from the disk
// can hold "=HYPERLINK(...)") gets an apostrophe before it, as OWASP advises
// against CSV injection; the spreadsheet shows the text as it stands.
bool startsAFormula(const QString &text)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    // front() needs a character, so the test for empty comes first.
    return !text.isEmpty() && starts.contains(text.front());
}

// One field (RFC 4180) appended to the line being built.
void appendCsvField(QString &line, const QString &text)
{
    const bool quoted = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u',' || c == u'"' || c == u'\r' || c == u'\n';
    });
    if (quoted)
        line += u'"';
    // Inside the quotes, so that the apostrophe belongs to the field's value: =A1,B1 becomes
    // "'=A1,B1".
    if (startsAFormula(text))
        line += u'\'';
    for (const QChar c : text) {
        if (c == u'"')
            line += u'"';
        line += c;
    }
    if (quoted)
        line += u'"';
}

} // namespace

QStringList ReportColumnTitles(const LanguageFile &language)
{
    using namespace Msg::Lrd;
    return {language.message(ColumnNumber),     language.message(ColumnName),
            language.message(ColumnDepartment), language.message(ColumnDate),
            language.message(ColumnFirstCheck), language.message(ColumnLastCheck),
            language.message(ColumnCheckCount), language.message(ColumnChecks)};
}

ReportWords ReportShownWords(const LanguageFile &language)
{
    using namespace Msg::Lrd;
    ReportWords words;
    // The keys are characters as stored, not numbers, and their case matters: "I" and "i" are
    // different types.
    const std::pair<const char16_t *, const MessageText *> types[] = {
        {u"I", &CheckIn},   {u"O", &CheckOut},     {u"0", &BreakOut},
        {u"1", &BreakIn},   {u"i", &OvertimeIn},   {u"o", &OvertimeOut},
    };
    for (const auto &[letter, word] : types)
        words.checkTypes.insert(QString::fromUtf16(letter), language.message(*word));
    words.notRegistered = language.message(NotRegistered);
    return words;
}

QStringList ReportRowTexts(const ReportEmployee &employee, const ReportDay &day, const ReportWords *words)
{
    QString checks;
    // A check with a one-letter type takes 12 characters with its "; ", so the text seldom has to
    // grow unless words are added.
    checks.reserve(day.checks.size() * 13);
    for (const ReportCheck &check : day.checks) {
        if (!checks.isEmpty())
            checks += QStringLiteral("; ");
        appendTime(checks, check.time);
        if (!check.type.isEmpty()) {
            checks += u' ';
            checks += check.type;
            if (words) {
                // A type without a word keeps just its letter.
                if (const auto word = words->checkTypes.constFind(check.type); word != words->checkTypes.cend()) {
                    checks += u' ';
                    checks += *word;
                }
            }
        }
    }
    // The day must hold at least one check, since first() and last() need one. They go by
    // position, so the checks have to come in order of time; a single check fills both columns.
    return {employee.userid,
            words && !employee.registered ? words->notRegistered : employee.name,
            departmentText(employee),
            dateText(day.date),
            timeText(day.checks.first().time),
            timeText(day.checks.last().time),
            QString::number(day.checks.size()),
            checks};
}

EncodedLineWriter::EncodedLineWriter(QIODevice *device, ReportEncoding encoding)
    : m_encoding(encoding)
    , m_device(device)
{
}

bool EncodedLineWriter::writeBytes(const QByteArray &bytes)
{
    // A short write fails like a refused one. fail() returns false, so the whole expression does
    // too once the device's error text is kept.
    return m_device->write(bytes) == bytes.size() || fail(m_device->errorString());
}

bool EncodedLineWriter::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool EncodedLineWriter::writeLine(const QString &line)
{
    if (m_encoding == ReportEncoding::Utf8)
        return writeBytes(line.toUtf8());
    const QByteArray bytes = AnsiText::encode(line);
    // Decoding the bytes again shows whether anything was lost. Such a line is counted once,
    // however many characters it lost, and still written.
    if (AnsiText::decode(bytes) != line)
        ++m_unencodable;
    return writeBytes(bytes);
}

bool EncodedLineWriter::writeCsvStart()
{
    // With GBK nothing is written and the call succeeds. With UTF-8 the mark has to be the first
    // bytes on the device, so this comes before any record.
    return m_encoding != ReportEncoding::Utf8 || writeBytes(QByteArrayLiteral("\xEF\xBB\xBF"));
}

bool EncodedLineWriter::writeCsvRecord(const QStringList &fields)
{
    // One line's storage serves every line: a year's report has 366,000.
    m_line.resize(0);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            m_line += u',';
        appendCsvField(m_line, fields[i]);
    }
    // The line end is part of the line, as writeLine adds none of its own.
    m_line += QStringLiteral("\r\n");
    return writeLine(m_line);
}

ReportFileWriter::ReportFileWriter(QIODevice *device, QStringList titles, ReportEncoding encoding)
    : EncodedLineWriter(device, encoding)
    , m_titles(std::move(titles))
{
}

bool CsvReportWriter::begin(const QList<ReportEmployee> &)
{
    return writeCsvStart() && writeCsvRecord(m_titles);
}

bool CsvReportWriter::addDay(const ReportEmployee &employee, const ReportDay &day)
{
    // No words are passed, so the file gets the names and type letters as stored.
    return writeCsvRecord(ReportRowTexts(employee, day));
}

bool TextReportWriter::begin(const QList<ReportEmployee> &employees)
{
    m_widths.clear();
    for (const QString &title : m_titles)
        m_widths += DisplayWidth(title);
    // Gives every column a width, so the indexes below exist even with fewer titles.
    m_widths.resize(ColumnCount);
    // The employees are known before any day: their columns get their widths
    // now, and no row has to be held back.
    for (const ReportEmployee &employee : employees) {
        // Measured on the visible form because addDay writes that form, and an escape is wider
        // than the character it stands for.
        m_widths[Number] = std::max(m_widths[Number], DisplayWidth(VisibleText(employee.userid)));
        m_widths[Name] = std::max(m_widths[Name], DisplayWidth(VisibleText(employee.name)));
        m_widths[Department] = std::max(m_widths[Department], departmentText(employee).size());
    }
    // The lengths of "yyyy-MM-dd" here and of "HH:mm:ss" for the two check columns below.
    m_widths[Date] = std::max<qsizetype>(m_widths[Date], 10);
    m_widths[FirstCheck] = std::max<qsizetype>(m_widths[FirstCheck], 8);
    m_widths[LastCheck] = std::max<qsizetype>(m_widths[LastCheck], 8);
    return writeRow(m_titles);
}

bool TextReportWriter::addDay(const ReportEmployee &employee, const ReportDay &day)
{
    QStringList cells;
    // Escaping comes before padding, so the cells match the widths measured in begin.
    for (const QString &text : ReportRowTexts(employee, day))
        cells += VisibleText(text);
    return writeRow(cells);
}

bool TextReportWriter::writeRow(const QStringList &cells)
{
    QString line;
    for (int column = 0; column < cells.size(); ++column) {
        line += cells[column];
        // A text of width 6 in a column of 10 gets 4 + 2 blanks. One wider than its column still
        // gets two, as the difference is held at 0 or more; the last cell gets none, so lines have
        // no padding at their end.
        if (column + 1 < cells.size())
            line += QString(std::max<qsizetype>(m_widths.value(column) - DisplayWidth(cells[column]), 0) + 2, u' ');
    }
    return writeLine(line + u'\n');
}
