#include "ReportWriters.h"

#include "text/AnsiText.h"
#include "text/DisplayWidth.h"
#include "text/LanguageFile.h"
#include "text/VisibleText.h"

#include <QIODevice>

namespace {

enum Column { Number, Name, Department, Date, FirstCheck, LastCheck, CheckCount, Checks, ColumnCount };

// "HH:mm:ss" without the locale's formatting machinery: this runs for every
// check, and took a fifth of a year's report.
QString timeText(QTime time)
{
    const int parts[] = {time.hour(), time.minute(), time.second()};
    QString text(8, u':');
    for (int i = 0; i < 3; ++i) {
        text[3 * i] = QChar(char16_t(u'0' + parts[i] / 10));
        text[3 * i + 1] = QChar(char16_t(u'0' + parts[i] % 10));
    }
    return text;
}

QString departmentText(const ReportEmployee &employee)
{
    return employee.department ? QString::number(*employee.department) : QString();
}

// A cell that a spreadsheet would take for a formula (names from the disk
// can hold "=HYPERLINK(...)") gets an apostrophe before it, as OWASP advises
// against CSV injection; the spreadsheet shows the text as it stands.
bool startsAFormula(const QString &text)
{
    static const QString starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && starts.contains(text.front());
}

QString csvField(QString text)
{
    if (startsAFormula(text))
        text.prepend(u'\'');
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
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
    checks.reserve(day.checks.size() * 13);
    for (const ReportCheck &check : day.checks) {
        if (!checks.isEmpty())
            checks += QStringLiteral("; ");
        checks += timeText(check.time);
        if (!check.type.isEmpty()) {
            checks += u' ';
            checks += check.type;
            if (words) {
                if (const auto word = words->checkTypes.constFind(check.type); word != words->checkTypes.cend()) {
                    checks += u' ';
                    checks += *word;
                }
            }
        }
    }
    return {employee.userid,
            words && !employee.registered ? words->notRegistered : employee.name,
            departmentText(employee),
            day.date.toString(Qt::ISODate),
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
    if (m_device->write(bytes) == bytes.size())
        return true;
    m_error = m_device->errorString();
    return false;
}

bool EncodedLineWriter::writeLine(const QString &line)
{
    if (m_encoding == ReportEncoding::Utf8)
        return writeBytes(line.toUtf8());
    const QByteArray bytes = AnsiText::encode(line);
    if (AnsiText::decode(bytes) != line)
        ++m_unencodable;
    return writeBytes(bytes);
}

bool EncodedLineWriter::writeCsvStart()
{
    return m_encoding != ReportEncoding::Utf8 || writeBytes(QByteArrayLiteral("\xEF\xBB\xBF"));
}

bool EncodedLineWriter::writeCsvRecord(const QStringList &texts)
{
    QStringList fields;
    for (const QString &text : texts)
        fields += csvField(text);
    return writeLine(fields.join(u',') + QStringLiteral("\r\n"));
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
    return writeCsvRecord(ReportRowTexts(employee, day));
}

bool TextReportWriter::begin(const QList<ReportEmployee> &employees)
{
    m_widths.clear();
    for (const QString &title : m_titles)
        m_widths += DisplayWidth(title);
    m_widths.resize(ColumnCount);
    // The employees are known before any day: their columns get their widths
    // now, and no row has to be held back.
    for (const ReportEmployee &employee : employees) {
        m_widths[Number] = std::max(m_widths[Number], DisplayWidth(VisibleText(employee.userid)));
        m_widths[Name] = std::max(m_widths[Name], DisplayWidth(VisibleText(employee.name)));
        m_widths[Department] = std::max(m_widths[Department], departmentText(employee).size());
    }
    m_widths[Date] = std::max<qsizetype>(m_widths[Date], 10);
    m_widths[FirstCheck] = std::max<qsizetype>(m_widths[FirstCheck], 8);
    m_widths[LastCheck] = std::max<qsizetype>(m_widths[LastCheck], 8);
    return writeRow(m_titles);
}

bool TextReportWriter::addDay(const ReportEmployee &employee, const ReportDay &day)
{
    QStringList cells;
    for (const QString &text : ReportRowTexts(employee, day))
        cells += VisibleText(text);
    return writeRow(cells);
}

bool TextReportWriter::writeRow(const QStringList &cells)
{
    QString line;
    for (int column = 0; column < cells.size(); ++column) {
        line += cells[column];
        if (column + 1 < cells.size())
            line += QString(std::max<qsizetype>(m_widths.value(column) - DisplayWidth(cells[column]), 0) + 2, u' ');
    }
    return writeLine(line + u'\n');
}
