/*
 * Turns finished balance years into JSON, CSV or plain text, and hands workbooks to
 * MakeXlsxBalanceWriter(). CSV and text share the columns of BalanceTitles() and BalanceTexts(),
 * while JSON takes its object from BalanceJson(). BalanceExplanation() retells the year's events
 * as sentences, which the JSON and text writers add on request. A writer needs begin() before the
 * first addBalance(), and JSON also needs finish() to close its array; these calls report a failed
 * write by returning false.
 */
#include "BalanceWriters.h"

#include "BalanceMessages.h"
#include "BalanceXlsx.h"

#include "text/LanguageFile.h"
#include "text/MessageFormat.h"
#include "text/VisibleText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {

QString minutesText(int minutes)
{
    return QString::number(minutes);
}

// False becomes an empty text, which the text writer then shows as a dash.
QString yesNo(bool value)
{
    return value ? QStringLiteral("是") : QString();
}

// A null language selects the English pattern, any other the Chinese message through the catalog.
// Numbers and dates arrive as finished text, so they look the same in both.
QString say(const LanguageFile *language, const BalanceWords &words, const QStringList &texts = {})
{
    QList<MessageArg> args;
    for (const QString &text : texts)
        args += text;
    return language ? language->message(words.chinese, args) : MessageFormat::format(words.english, args);
}

QString overtimeWords(const LanguageFile *language, OvertimeKind kind)
{
    switch (kind) {
    case OvertimeKind::Weekday: return say(language, BalanceSay::WeekdayOvertime);
    case OvertimeKind::Rest: return say(language, BalanceSay::RestOvertime);
    case OvertimeKind::Holiday: return say(language, BalanceSay::HolidayOvertime);
    }
    return {};
}

QString entitlementWords(const LanguageFile *language, const AnnualEntitlement &entitlement)
{
    // Without a date to count from there are no years to state, so the sentence stops here and the
    // other fields are not used.
    if (!entitlement.countedFrom.isValid())
        return say(language, BalanceSay::NoYears);
    QString words = say(language, BalanceSay::Years,
                        {QString::number(entitlement.yearsOfWork), entitlement.countedOn.toString(Qt::ISODate),
                         entitlement.countedFrom.toString(Qt::ISODate), QString::number(entitlement.due)});
    // The share of the year is added only when employed days are given; otherwise the sentence
    // ends with the days due for a year.
    if (entitlement.employedDays > 0)
        words += say(language, BalanceSay::Share,
                     {QString::number(entitlement.employedDays), QString::number(entitlement.employedDays),
                      QString::number(entitlement.due), QString::number(entitlement.entitled)});
    return words;
}

// Zero is not overdrawn. Below zero the number keeps its minus sign, so 30 minutes too many read
// as -30 left.
QString minutesLeft(const LanguageFile *language, int left)
{
    return say(language, left < 0 ? BalanceSay::MinutesOverdrawn : BalanceSay::MinutesLeft, {QString::number(left)});
}

QString daysLeft(const LanguageFile *language, double left)
{
    return say(language, left < 0 ? BalanceSay::DaysOverdrawn : BalanceSay::DaysLeft, {BalanceDaysText(left)});
}

class JsonBalanceWriter : public BalanceFileWriter
{
public:
    JsonBalanceWriter(QIODevice *device, bool explain)
        : BalanceFileWriter(device, ReportEncoding::Utf8)
        , m_explain(explain)
    {
    }
    bool begin() override { return writeBytes("["); }
    // With no employee the opening bracket is closed at once, giving [] on one line; otherwise the
    // closing bracket gets a line of its own.
    bool finish() override { return writeBytes(m_first ? "]\n" : "\n]\n"); }
    bool addBalance(const SheetEmployee &employee, const BalanceYear &year) override
    {
        QJsonObject item = BalanceJson(employee, year);
        // No language is passed here, unlike in the text writer, so the explanation takes the
        // default of that parameter.
        if (m_explain)
            item[QStringLiteral("explain")] = QJsonArray::fromStringList(BalanceExplanation(year));
        const QByteArray text = QJsonDocument(item).toJson(QJsonDocument::Compact);
        // The separator goes before each item, because which employee is last is not known until
        // finish(). After the first item it includes the comma that the array needs.
        const bool written = writeBytes(m_first ? "\n" : ",\n") && writeBytes(text);
        m_first = false;
        return written;
    }

private:
    const bool m_explain;
    bool m_first = true;
};

class CsvBalanceWriter : public BalanceFileWriter
{
public:
    using BalanceFileWriter::BalanceFileWriter;
    // The titles are written here, so a run without employees still yields a header record.
    bool begin() override { return writeCsvStart() && writeCsvRecord(BalanceTitles()); }
    bool addBalance(const SheetEmployee &employee, const BalanceYear &year) override
    {
        return writeCsvRecord(BalanceTexts(employee, year));
    }
};

class TextBalanceWriter : public BalanceFileWriter
{
public:
    TextBalanceWriter(QIODevice *device, ReportEncoding encoding, bool explain, const LanguageFile *language)
        : BalanceFileWriter(device, encoding)
        , m_explain(explain)
        , m_language(language)
    {
    }
    bool begin() override { return cells(BalanceTitles()); }
    bool addBalance(const SheetEmployee &employee, const BalanceYear &year) override
    {
        // A failed row ends the call at once, so no explanation lines follow a row that was not
        // written.
        if (!cells(BalanceTexts(employee, year)))
            return false;
        if (!m_explain)
            return true;
        // Explanation lines are indented by two spaces, which sets them apart from the employee
        // rows they follow.
        for (const QString &line : BalanceExplanation(year, m_language)) {
            if (!writeLine(QStringLiteral("  ") + line + u'\n'))
                return false;
        }
        return true;
    }

private:
    // Columns are parted by two spaces, so an empty text would vanish between them; the dash keeps
    // each value in its place. Other texts, names included, pass through VisibleText() first.
    bool cells(const QStringList &texts)
    {
        QStringList visible;
        for (const QString &text : texts)
            visible += text.isEmpty() ? QStringLiteral("-") : VisibleText(text);
        return writeLine(visible.join(QStringLiteral("  ")) + u'\n');
    }
    const bool m_explain;
    const LanguageFile *m_language;
};

} // namespace

// Rounds to hundredths and drops trailing zeros: a third of a day gives 0.33 and two and a half
// days 2.5. The test for zero also turns a negative zero, as from -0.001, into a plain 0.
QString BalanceDaysText(double days)
{
    const double rounded = std::round(days * 100) / 100;
    return QString::number(rounded == 0 ? 0 : rounded, 'g', 12);
}

// The order and number of these 17 titles must match BalanceTexts(), since the two lists are
// joined by position only.
QStringList BalanceTitles()
{
    return {QStringLiteral("工号"),
            QStringLiteral("姓名"),
            QStringLiteral("调休结转(分钟)"),
            QStringLiteral("工作日加班计为调休(分钟)"),
            QStringLiteral("休息日加班计为调休(分钟)"),
            QStringLiteral("节假日加班计为调休(分钟)"),
            QStringLiteral("调休已用(分钟)"),
            QStringLiteral("调休过期(分钟)"),
            QStringLiteral("调休余额(分钟)"),
            QStringLiteral("调休透支"),
            QStringLiteral("工龄(年)"),
            QStringLiteral("年假应享(天)"),
            QStringLiteral("年假结转(天)"),
            QStringLiteral("年假已用(天)"),
            QStringLiteral("结转年假作废(天)"),
            QStringLiteral("年假余额(天)"),
            QStringLiteral("年假透支")};
}

// A value added, moved or removed here needs the same change in BalanceTitles(), or the columns
// after it stand under the wrong title.
QStringList BalanceTexts(const SheetEmployee &employee, const BalanceYear &year)
{
    const CompBalance &comp = year.comp;
    const AnnualBalance &annual = year.annual;
    return {employee.userid,
            employee.name,
            minutesText(comp.carriedIn),
            minutesText(comp.earned[int(OvertimeKind::Weekday)]),
            minutesText(comp.earned[int(OvertimeKind::Rest)]),
            minutesText(comp.earned[int(OvertimeKind::Holiday)]),
            minutesText(comp.used),
            minutesText(comp.expired),
            minutesText(comp.left),
            yesNo(comp.overdrawn),
            QString::number(annual.entitlement.yearsOfWork),
            QString::number(annual.entitlement.entitled),
            BalanceDaysText(annual.carriedOver),
            BalanceDaysText(annual.used),
            BalanceDaysText(annual.lapsed),
            BalanceDaysText(annual.left),
            yesNo(annual.overdrawn)};
}

QJsonObject BalanceJson(const SheetEmployee &employee, const BalanceYear &year)
{
    const CompBalance &comp = year.comp;
    const AnnualBalance &annual = year.annual;
    // Going through the text and back gives JSON the same rounding as the other formats, while the
    // value stays a number: a third of a day becomes 0.33.
    const auto days = [](double value) { return BalanceDaysText(value).toDouble(); };
    return {
        {QStringLiteral("employee"), employee.userid},
        {QStringLiteral("name"), employee.name},
        {QStringLiteral("comp"),
         QJsonObject{{QStringLiteral("carriedIn"), comp.carriedIn},
                     {QStringLiteral("earned"),
                      QJsonObject{{QStringLiteral("weekday"), comp.earned[int(OvertimeKind::Weekday)]},
                                  {QStringLiteral("rest"), comp.earned[int(OvertimeKind::Rest)]},
                                  {QStringLiteral("holiday"), comp.earned[int(OvertimeKind::Holiday)]}}},
                     {QStringLiteral("used"), comp.used},
                     {QStringLiteral("expired"), comp.expired},
                     {QStringLiteral("left"), comp.left},
                     {QStringLiteral("overdrawn"), comp.overdrawn}}},
        {QStringLiteral("annual"),
         QJsonObject{{QStringLiteral("yearsOfWork"), annual.entitlement.yearsOfWork},
                     {QStringLiteral("entitled"), annual.entitlement.entitled},
                     {QStringLiteral("carriedOver"), days(annual.carriedOver)},
                     {QStringLiteral("used"), days(annual.used)},
                     {QStringLiteral("lapsed"), days(annual.lapsed)},
                     {QStringLiteral("left"), days(annual.left)},
                     {QStringLiteral("overdrawn"), annual.overdrawn}}},
    };
}

// Builds the lines in a fixed order: the entitlement, then what was carried in, then one line per
// event as the ledger recorded them.
QStringList BalanceExplanation(const BalanceYear &year, const LanguageFile *language)
{
    QStringList lines;
    const QString yearText = QString::number(year.year);
    const QString before = QString::number(year.year - 1);
    lines += say(language, BalanceSay::AnnualYear, {yearText, entitlementWords(language, year.annual.entitlement)});
    if (year.annual.carriedOver > 0)
        lines += say(language, BalanceSay::AnnualCarried,
                     {before, BalanceDaysText(year.annual.carriedOver), year.annual.carriedUntil.toString(Qt::ISODate)});
    // Tested against zero rather than for a positive amount, because an overdrawn bank is carried
    // into the year as a negative number and needs its line too.
    if (year.comp.carriedIn != 0)
        lines += say(language, BalanceSay::CompCarried, {before, QString::number(year.comp.carriedIn)});
    // Each line ends with the balance stored in its event, which is what was left right after it,
    // not the figure at the end of the year.
    for (const BalanceEvent &event : year.events) {
        const QString date = event.date.toString(Qt::ISODate);
        const QString minutes = QString::number(event.minutes);
        // Kinds of leave come from the rules and the entries, as typed.
        const QString kind = VisibleText(event.leaveKind);
        switch (event.kind) {
        // The overtime kind is read without a check. BalanceLedger::earn() sets it on each event
        // of this kind, and any other source of such events must do so too.
        case BalanceEvent::CompEarned:
            lines += say(language, BalanceSay::CompEarned,
                         {date, minutes, overtimeWords(language, *event.overtime), minutesLeft(language, event.compLeft)});
            break;
        case BalanceEvent::CompUsed:
            lines += say(language, BalanceSay::CompUsed, {date, minutes, kind, minutesLeft(language, event.compLeft)});
            break;
        case BalanceEvent::CompExpired:
            lines += say(language, BalanceSay::CompExpired,
                         {date, minutes, event.earnedOn.toString(Qt::ISODate), minutesLeft(language, event.compLeft)});
            break;
        // The carried part is named only when there is one: 3 days with 2 of them carried add the
        // fragment with 2, and otherwise an empty text fills its place.
        case BalanceEvent::AnnualUsed:
            lines += say(language, BalanceSay::AnnualUsed,
                         {date, BalanceDaysText(event.days), kind,
                          event.carriedDays > 0 ? say(language, BalanceSay::OfThemCarried, {BalanceDaysText(event.carriedDays)}) : QString(),
                          daysLeft(language, event.annualLeft)});
            break;
        // The days left are taken after the lapse, so they no longer include the lapsed days.
        case BalanceEvent::AnnualLapsed:
            lines += say(language, BalanceSay::AnnualLapsed, {date, BalanceDaysText(event.days), daysLeft(language, event.annualLeft)});
            break;
        }
    }
    return lines;
}

std::unique_ptr<BalanceFileWriter> MakeBalanceWriter(QIODevice *device, BalanceFormat format, ReportEncoding encoding,
                                                     bool explain, const LanguageFile *language)
{
    // Not every option reaches every format: only JSON and text take the explanation, only text
    // takes the language, and the encoding goes to CSV and text, as JSON is fixed to UTF-8.
    switch (format) {
    case BalanceFormat::Json: return std::make_unique<JsonBalanceWriter>(device, explain);
    case BalanceFormat::Csv: return std::make_unique<CsvBalanceWriter>(device, encoding);
    case BalanceFormat::Xlsx: return MakeXlsxBalanceWriter(device);
    // Text leaves the switch and is made by the last return, which also serves a format value not
    // listed here, so the result is not null for it.
    case BalanceFormat::Text: break;
    }
    return std::make_unique<TextBalanceWriter>(device, encoding, explain, language);
}
