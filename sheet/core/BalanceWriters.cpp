#include "BalanceWriters.h"

#include "text/VisibleText.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {

QString minutesText(int minutes)
{
    return QString::number(minutes);
}

QString yesNo(bool value)
{
    return value ? QStringLiteral("是") : QString();
}

QString overtimeWords(OvertimeKind kind)
{
    switch (kind) {
    case OvertimeKind::Weekday: return QStringLiteral("weekday overtime");
    case OvertimeKind::Rest: return QStringLiteral("rest-day overtime");
    case OvertimeKind::Holiday: return QStringLiteral("holiday overtime");
    }
    return {};
}

QString entitlementWords(const AnnualEntitlement &entitlement)
{
    if (!entitlement.countedFrom.isValid())
        return QStringLiteral("no work-start or joining date: no years of work");
    QString words = QStringLiteral("%1 whole years of work on %2, counted from %3: %4 days a year")
                        .arg(entitlement.yearsOfWork)
                        .arg(entitlement.countedOn.toString(Qt::ISODate), entitlement.countedFrom.toString(Qt::ISODate))
                        .arg(entitlement.due);
    if (entitlement.employedDays > 0)
        words += QStringLiteral("; employed %1 days of the year: floor(%1 ÷ 365 × %2) = %3 days")
                     .arg(entitlement.employedDays)
                     .arg(entitlement.due)
                     .arg(entitlement.entitled);
    return words;
}

QString leftWords(int compLeft, double annualLeft, bool annual)
{
    const QString left = annual ? BalanceDaysText(annualLeft) + QStringLiteral(" days") : minutesText(compLeft) + QStringLiteral(" minutes");
    const bool overdrawn = annual ? annualLeft < 0 : compLeft < 0;
    return overdrawn ? QStringLiteral("%1 left, overdrawn").arg(left) : QStringLiteral("%1 left").arg(left);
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
    bool finish() override { return writeBytes(m_first ? "]\n" : "\n]\n"); }
    bool addBalance(const SheetEmployee &employee, const BalanceYear &year) override
    {
        QJsonObject item = BalanceJson(employee, year);
        if (m_explain)
            item[QStringLiteral("explain")] = QJsonArray::fromStringList(BalanceExplanation(year));
        const QByteArray text = QJsonDocument(item).toJson(QJsonDocument::Compact);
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
    bool begin() override { return writeCsvStart() && writeCsvRecord(BalanceTitles()); }
    bool addBalance(const SheetEmployee &employee, const BalanceYear &year) override
    {
        return writeCsvRecord(BalanceTexts(employee, year));
    }
};

class TextBalanceWriter : public BalanceFileWriter
{
public:
    TextBalanceWriter(QIODevice *device, ReportEncoding encoding, bool explain)
        : BalanceFileWriter(device, encoding)
        , m_explain(explain)
    {
    }
    bool begin() override { return cells(BalanceTitles()); }
    bool addBalance(const SheetEmployee &employee, const BalanceYear &year) override
    {
        if (!cells(BalanceTexts(employee, year)))
            return false;
        if (!m_explain)
            return true;
        for (const QString &line : BalanceExplanation(year)) {
            if (!writeLine(QStringLiteral("  ") + line + u'\n'))
                return false;
        }
        return true;
    }

private:
    bool cells(const QStringList &texts)
    {
        QStringList visible;
        for (const QString &text : texts)
            visible += text.isEmpty() ? QStringLiteral("-") : VisibleText(text);
        return writeLine(visible.join(QStringLiteral("  ")) + u'\n');
    }
    const bool m_explain;
};

} // namespace

QString BalanceDaysText(double days)
{
    const double rounded = std::round(days * 100) / 100;
    return QString::number(rounded == 0 ? 0 : rounded, 'g', 12);
}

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

QStringList BalanceExplanation(const BalanceYear &year)
{
    QStringList lines;
    lines += QStringLiteral("annual leave %1: %2").arg(year.year).arg(entitlementWords(year.annual.entitlement));
    if (year.annual.carriedOver > 0)
        lines += QStringLiteral("annual leave carried from %1: %2 days, usable through %3")
                     .arg(year.year - 1)
                     .arg(BalanceDaysText(year.annual.carriedOver), year.annual.carriedUntil.toString(Qt::ISODate));
    if (year.comp.carriedIn != 0)
        lines += QStringLiteral("调休 carried from %1: %2 minutes").arg(year.year - 1).arg(year.comp.carriedIn);
    for (const BalanceEvent &event : year.events) {
        const QString date = event.date.toString(Qt::ISODate);
        switch (event.kind) {
        case BalanceEvent::CompEarned:
            lines += QStringLiteral("%1 调休 earned %2 minutes of %3; %4")
                         .arg(date)
                         .arg(event.minutes)
                         .arg(overtimeWords(*event.overtime), leftWords(event.compLeft, 0, false));
            break;
        case BalanceEvent::CompUsed:
            lines += QStringLiteral("%1 调休 used %2 minutes (%3); %4")
                         .arg(date)
                         .arg(event.minutes)
                         .arg(VisibleText(event.leaveKind), leftWords(event.compLeft, 0, false));
            break;
        case BalanceEvent::CompExpired:
            lines += QStringLiteral("%1 调休 expired %2 minutes earned on %3; %4")
                         .arg(date)
                         .arg(event.minutes)
                         .arg(event.earnedOn.toString(Qt::ISODate), leftWords(event.compLeft, 0, false));
            break;
        case BalanceEvent::AnnualUsed:
            lines += QStringLiteral("%1 annual leave used %2 days (%3)%4; %5")
                         .arg(date, BalanceDaysText(event.days), VisibleText(event.leaveKind),
                              event.carriedDays > 0 ? QStringLiteral(", %1 of them carried").arg(BalanceDaysText(event.carriedDays))
                                                    : QString(),
                              leftWords(0, event.annualLeft, true));
            break;
        case BalanceEvent::AnnualLapsed:
            lines += QStringLiteral("%1 annual leave carried and unused lapsed: %2 days; %3")
                         .arg(date, BalanceDaysText(event.days), leftWords(0, event.annualLeft, true));
            break;
        }
    }
    return lines;
}

std::unique_ptr<BalanceFileWriter> MakeBalanceWriter(QIODevice *device, BalanceFormat format, ReportEncoding encoding,
                                                     bool explain)
{
    switch (format) {
    case BalanceFormat::Json: return std::make_unique<JsonBalanceWriter>(device, explain);
    case BalanceFormat::Csv: return std::make_unique<CsvBalanceWriter>(device, encoding);
    case BalanceFormat::Text: break;
    }
    return std::make_unique<TextBalanceWriter>(device, encoding, explain);
}
