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
    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &totals) override;
    // After the last employee: what closes the file.
    virtual bool finish() { return true; }

protected:
    virtual bool writeDay(const SheetEmployee &employee, const DailyRow &day) = 0;
    virtual bool writeTotals(const SheetEmployee &employee, const MonthRow &totals) = 0;

    const bool m_daily;
};

// The stable interface: a JSON array of SheetJson's rows.
class JsonSheetWriter : public SheetFileWriter
{
public:
    using SheetFileWriter::SheetFileWriter;
    bool begin() override;
    bool finish() override;

private:
    bool writeDay(const SheetEmployee &employee, const DailyRow &day) override;
    bool writeTotals(const SheetEmployee &employee, const MonthRow &totals) override;
    bool writeItem(const QJsonObject &item);
    bool m_first = true;
};

// RFC 4180 with Chinese titles, UTF-8 with a byte-order mark or GBK.
class CsvSheetWriter : public SheetFileWriter
{
public:
    using SheetFileWriter::SheetFileWriter;
    bool begin() override;

private:
    bool writeDay(const SheetEmployee &employee, const DailyRow &day) override;
    bool writeTotals(const SheetEmployee &employee, const MonthRow &totals) override;
};

// The same rows for a terminal, cells two blanks apart, control characters
// from the database shown as escapes.
class TextSheetWriter : public SheetFileWriter
{
public:
    using SheetFileWriter::SheetFileWriter;
    bool begin() override;

private:
    bool writeDay(const SheetEmployee &employee, const DailyRow &day) override;
    bool writeTotals(const SheetEmployee &employee, const MonthRow &totals) override;
    bool writeCells(const QStringList &cells);
};

// The status as the sheet shows it to people: 正常, 迟到, 旷工...
QString DayStatusLabel(DayStatus status);
