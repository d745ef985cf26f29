#pragma once

#include "SheetRun.h"

#include "core/ReportWriters.h"

// The sheet written onto a device: one row per employee with the range's
// totals, or with `daily` one row per employee and day. Rows stream out as
// the run delivers them.
class SheetFileWriter : public SheetSink, public EncodedLineWriter
{
public:
    SheetFileWriter(QIODevice *device, ReportEncoding encoding, bool daily)
        : EncodedLineWriter(device, encoding)
        , m_daily(daily)
    {
    }
    void useLeaveKinds(const QStringList &kinds) override { m_leaveKinds = kinds; }
    void useShifts(const QStringList &shifts) override { m_shifts = shifts; }
    // After the last employee: what closes the file.
    virtual bool finish() { return true; }

protected:
    const bool m_daily;
    QStringList m_leaveKinds;
    QStringList m_shifts;
};

// A form with one line per row: the employee's totals, or with `daily` each
// of the employee's days.
class SheetRowWriter : public SheetFileWriter
{
public:
    using SheetFileWriter::SheetFileWriter;
    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &totals) override;

protected:
    virtual bool writeDay(const SheetEmployee &employee, const DailyRow &day) = 0;
    virtual bool writeTotals(const SheetEmployee &employee, const MonthRow &totals) = 0;
};

// The stable interface: a JSON array of SheetJson's rows.
class JsonSheetWriter : public SheetRowWriter
{
public:
    using SheetRowWriter::SheetRowWriter;
    bool begin() override;
    bool finish() override;

private:
    bool writeDay(const SheetEmployee &employee, const DailyRow &day) override;
    bool writeTotals(const SheetEmployee &employee, const MonthRow &totals) override;
    bool writeItem(const QJsonObject &item);
    bool m_first = true;
};

// RFC 4180 with Chinese titles, UTF-8 with a byte-order mark or GBK.
class CsvSheetWriter : public SheetRowWriter
{
public:
    using SheetRowWriter::SheetRowWriter;
    bool begin() override;

private:
    bool writeDay(const SheetEmployee &employee, const DailyRow &day) override;
    bool writeTotals(const SheetEmployee &employee, const MonthRow &totals) override;
};

// The same rows for a terminal, cells two blanks apart, control characters
// from the database shown as escapes.
class TextSheetWriter : public SheetRowWriter
{
public:
    using SheetRowWriter::SheetRowWriter;
    // A line before the titles; none when empty.
    void setHeading(const QString &heading) { m_heading = heading; }
    bool begin() override;

private:
    bool writeDay(const SheetEmployee &employee, const DailyRow &day) override;
    bool writeTotals(const SheetEmployee &employee, const MonthRow &totals) override;
    bool writeCells(const QStringList &cells);
    QString m_heading;
};

// The columns of the CSV and text forms, their titles and one row's texts:
// one per employee and day, or one per employee with the range's totals.
// The totals' 请假天数 is all leave; a column of days per leave kind given
// follows it ("事假天数"). The days worked on each shift given come last, in
// its order ("夜班天数"), so that the columns before keep their places.
QStringList SheetDailyTitles();
QStringList SheetDailyTexts(const SheetEmployee &employee, const DailyRow &row);
QStringList SheetTotalsTitles(const QStringList &leaveKinds = {}, const QStringList &shifts = {});
QStringList SheetTotalsTexts(const SheetEmployee &employee, const MonthRow &row, const QStringList &leaveKinds = {},
                             const QStringList &shifts = {});

// The status as the sheet shows it to people: 正常, 迟到, 旷工...
QString DayStatusLabel(DayStatus status);
// The department as one text: "3 一车间", the number alone where its name is
// not kept, empty without a department.
QString DepartmentWithName(const SheetEmployee &employee);
