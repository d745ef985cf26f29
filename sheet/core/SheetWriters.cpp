/*
 * Turns the results of each employee into rows of text or JSON and passes them on one at a time.
 * The CSV and text forms print the cells of paired title and text functions, which have to agree
 * column by column, while the JSON form takes its objects from DailyRowJson and MonthRowJson. A
 * writer is used in the order begin, addEmployee per employee, finish, and m_daily decides between
 * day rows and totals. Leave kinds and shifts have to be set before begin, because the titles and
 * the later rows read the same lists. A failed write comes back as false.
 */
#include "SheetWriters.h"

#include "SheetJson.h"

#include "text/VisibleText.h"

#include <QJsonDocument>

namespace {

QString clockText(const std::optional<QDateTime> &time)
{
    return time ? SheetTimeText(*time) : QString();
}

// Days are counted in halves, so that sums stay whole numbers. An even count prints without
// decimals: 4 gives "2", 3 gives "1.5".
QString daysText(int halves)
{
    return halves % 2 == 0 ? QString::number(halves / 2) : QString::number(halves / 2.0, 'f', 1);
}

QString departmentText(const SheetEmployee &employee)
{
    return employee.department ? QString::number(*employee.department) : QString();
}

} // namespace

QString DepartmentWithName(const SheetEmployee &employee)
{
    if (!employee.department)
        return {};
    const QString number = QString::number(*employee.department);
    return employee.departmentName.isEmpty() ? number : number + u' ' + employee.departmentName;
}

QStringList SheetDailyTitles()
{
    // The order is that of the cells in SheetDailyTexts; a column added or moved here has to
    // change there too, or the values stand under the wrong titles.
    return {QStringLiteral("工号"),     QStringLiteral("姓名"),     QStringLiteral("部门"),     QStringLiteral("部门名称"),
            QStringLiteral("日期"),
            QStringLiteral("班次"),     QStringLiteral("状态"),     QStringLiteral("上班"),     QStringLiteral("下班"),
            QStringLiteral("迟到分钟"), QStringLiteral("早退分钟"), QStringLiteral("工作分钟"), QStringLiteral("加班分钟"),
            QStringLiteral("加班类别"), QStringLiteral("旷工天数"), QStringLiteral("请假"),     QStringLiteral("打卡记录"),
            QStringLiteral("判定依据")};
}

QStringList SheetTotalsTitles(const QStringList &leaveKinds, const QStringList &shifts)
{
    // The spreadsheet's grid takes its employee columns from the first four titles here and the
    // first four cells of SheetTotalsTexts, so these stay in front.
    QStringList titles{QStringLiteral("工号"),       QStringLiteral("姓名"),       QStringLiteral("部门"),
                       QStringLiteral("部门名称"),   QStringLiteral("应出勤天数"), QStringLiteral("实出勤天数"), QStringLiteral("迟到次数"),
                       QStringLiteral("迟到分钟"),   QStringLiteral("早退次数"),   QStringLiteral("早退分钟"),
                       QStringLiteral("缺卡次数"),   QStringLiteral("旷工天数"),   QStringLiteral("请假天数")};
    for (const QString &kind : leaveKinds)
        titles += kind + QStringLiteral("天数");
    titles += QStringList{QStringLiteral("工作日加班分钟"), QStringLiteral("休息日加班分钟"), QStringLiteral("节假日加班分钟"),
                          QStringLiteral("工作小时"), QStringLiteral("待定天数")};
    for (const QString &shift : shifts)
        titles += shift + QStringLiteral("天数");
    titles += QStringList{QStringLiteral("休息天数"), QStringLiteral("补卡次数")};
    // Each leave kind has a second column, in hours, apart from its days. With one kind and one
    // shift the row has 13 + 1 + 5 + 1 + 2 + 1 + 1 = 24 columns.
    for (const QString &kind : leaveKinds)
        titles += kind + QStringLiteral("小时");
    titles += QStringLiteral("加班超过上限");
    return titles;
}

QStringList SheetDailyTexts(const SheetEmployee &employee, const DailyRow &row)
{
    QStringList punches;
    for (const SheetPunch &punch : row.punches) {
        // The month and day go with the time, so that a punch on another date than the row's can
        // be told apart.
        QString text = punch.time.toString(QStringLiteral("MM-dd HH:mm:ss"));
        if (!punch.type.isEmpty())
            text += u' ' + punch.type;
        text += u' ' + PunchUseWord(punch.use);
        if (punch.correction)
            text += QStringLiteral(" 补卡(%1)").arg(punch.correction->reason);
        punches += text;
    }
    QString leave;
    // Leave by the hour shows its span, as in "事假 09:00-11:30"; both times are read without a
    // check, so byTheHour() has to imply that they are set. Other leave shows the word for its
    // half, or "1" for a whole day.
    if (row.leave && row.leave->byTheHour())
        leave = row.leave->kind + u' ' + row.leave->fromTime->toString(QStringLiteral("HH:mm")) + u'-'
            + row.leave->toTime->toString(QStringLiteral("HH:mm"));
    else if (row.leave)
        leave = row.leave->kind + u' ' + (row.leave->half ? HalfDayWord(*row.leave->half) : QStringLiteral("1"));
    return {employee.userid, employee.name, departmentText(employee), employee.departmentName,
            row.date.toString(Qt::ISODate), row.shift,
            DayStatusLabel(row.status), clockText(row.in), clockText(row.out), QString::number(row.lateMinutes),
            QString::number(row.earlyMinutes), QString::number(row.workedMinutes), QString::number(row.overtimeMinutes),
            row.overtimeKind ? OvertimeKindWord(*row.overtimeKind) : QString(), daysText(row.absentHalfDays), leave,
            punches.join(QStringLiteral("; ")),
            row.rule};
}

QStringList SheetTotalsTexts(const SheetEmployee &employee, const MonthRow &row, const QStringList &leaveKinds,
                             const QStringList &shifts)
{
    // Sums the leave of all kinds in the row, also those not in leaveKinds, so this total can
    // exceed the sum of the columns per kind.
    int leave = 0;
    for (const int halves : row.leaveHalfDays)
        leave += halves;
    QStringList texts{employee.userid, employee.name, departmentText(employee), employee.departmentName,
                      QString::number(row.workingDaysDue),
                      daysText(row.presentHalfDays), QString::number(row.lateCount), QString::number(row.lateMinutes),
                      QString::number(row.earlyCount), QString::number(row.earlyMinutes), QString::number(row.missingPunches),
                      daysText(row.absentHalfDays), daysText(leave)};
    // A kind the employee never took yields 0 and still fills its cell, which keeps the later
    // columns in place.
    for (const QString &kind : leaveKinds)
        texts += daysText(row.leaveHalfDays.value(kind));
    // Overtime stays in minutes, while worked time becomes hours with two decimals: 450 minutes
    // give "7.50".
    texts += QStringList{QString::number(row.overtimeWeekday), QString::number(row.overtimeRest),
                         QString::number(row.overtimeHoliday), QString::number(row.workedMinutes / 60.0, 'f', 2),
                         QString::number(row.pendingDays)};
    for (const QString &shift : shifts)
        texts += QString::number(row.shiftDays.value(shift));
    texts += QStringList{QString::number(row.restDays), QString::number(row.corrections)};
    for (const QString &kind : leaveKinds)
        texts += QString::number(row.leaveMinutes.value(kind) / 60.0, 'f', 2);
    texts += row.overCap ? QStringLiteral("是") : QString();
    return texts;
}

QString DayStatusLabel(DayStatus status)
{
    // Without a default branch, compilers can warn when a new status has no label here; a value
    // outside the enumeration gives an empty text.
    switch (status) {
    case DayStatus::Leave: return QStringLiteral("请假");
    case DayStatus::Absent: return QStringLiteral("旷工");
    case DayStatus::HalfDay: return QStringLiteral("半天");
    case DayStatus::MissingIn: return QStringLiteral("缺上班卡");
    case DayStatus::MissingOut: return QStringLiteral("缺下班卡");
    case DayStatus::LateEarly: return QStringLiteral("迟到早退");
    case DayStatus::Late: return QStringLiteral("迟到");
    case DayStatus::Early: return QStringLiteral("早退");
    case DayStatus::Present: return QStringLiteral("正常");
    case DayStatus::Rest: return QStringLiteral("休息");
    case DayStatus::Holiday: return QStringLiteral("节假日");
    case DayStatus::NoShift: return QStringLiteral("无班次");
    case DayStatus::Pending: return QStringLiteral("待定");
    case DayStatus::NotEmployed: return QStringLiteral("未在职");
    }
    return {};
}

bool SheetRowWriter::addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &totals)
{
    // Totals give one row per employee. With daily rows an employee without days leaves no row,
    // and the first failed write ends the loop, with the rows before it already passed on.
    if (!m_daily)
        return writeTotals(employee, totals);
    for (const DailyRow &day : days) {
        if (!writeDay(employee, day))
            return false;
    }
    return true;
}

bool JsonSheetWriter::begin()
{
    // The line break is left to what follows, an item or finish(); without items the result is
    // "[", a line break and "]".
    return writeLine(QStringLiteral("["));
}

bool JsonSheetWriter::writeItem(const QJsonObject &item)
{
    const QString text = QString::fromUtf8(QJsonDocument(item).toJson(QJsonDocument::Compact));
    // The comma goes before each item but the first, since a streaming writer can't know which
    // item is the last, and JSON allows no comma before the closing bracket.
    const bool written = writeLine((m_first ? QStringLiteral("\n") : QStringLiteral(",\n")) + text);
    m_first = false;
    return written;
}

bool JsonSheetWriter::writeDay(const SheetEmployee &employee, const DailyRow &day)
{
    return writeItem(DailyRowJson(employee, day));
}

bool JsonSheetWriter::writeTotals(const SheetEmployee &employee, const MonthRow &totals)
{
    return writeItem(MonthRowJson(employee, totals));
}

bool JsonSheetWriter::finish()
{
    return writeLine(QStringLiteral("\n]\n"));
}

bool CsvSheetWriter::begin()
{
    // What starts the file has to precede the titles; if it fails, the titles are not tried.
    return writeCsvStart() && writeCsvRecord(m_daily ? SheetDailyTitles() : SheetTotalsTitles(m_leaveKinds, m_shifts));
}

bool CsvSheetWriter::writeDay(const SheetEmployee &employee, const DailyRow &day)
{
    return writeCsvRecord(SheetDailyTexts(employee, day));
}

bool CsvSheetWriter::writeTotals(const SheetEmployee &employee, const MonthRow &totals)
{
    return writeCsvRecord(SheetTotalsTexts(employee, totals, m_leaveKinds, m_shifts));
}

bool TextSheetWriter::begin()
{
    // The line break is added after VisibleText, which would otherwise treat it as part of the
    // heading's own characters.
    if (!m_heading.isEmpty() && !writeLine(VisibleText(m_heading) + u'\n'))
        return false;
    return writeCells(m_daily ? SheetDailyTitles() : SheetTotalsTitles(m_leaveKinds, m_shifts));
}

bool TextSheetWriter::writeDay(const SheetEmployee &employee, const DailyRow &day)
{
    return writeCells(SheetDailyTexts(employee, day));
}

bool TextSheetWriter::writeTotals(const SheetEmployee &employee, const MonthRow &totals)
{
    return writeCells(SheetTotalsTexts(employee, totals, m_leaveKinds, m_shifts));
}

bool TextSheetWriter::writeCells(const QStringList &cells)
{
    QStringList visible;
    // An empty cell becomes "-", because cells are parted by blanks alone and a missing one would
    // make the later cells seem to move left.
    for (const QString &cell : cells)
        visible += cell.isEmpty() ? QStringLiteral("-") : VisibleText(cell);
    return writeLine(visible.join(QStringLiteral("  ")) + u'\n');
}
