#pragma once

#include "core/SheetRows.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QHash>

#include <optional>

// One employee's line of the month grid: each day's status and the month's
// totals as `kvq sheet` writes them.
struct MonthGridRow
{
    SheetEmployee employee;
    QList<std::optional<DayStatus>> days; // one per day of the month; none: no row for that day
    QStringList employeeTexts;            // SheetTotalsTexts' first three: 工号, 姓名, 部门
    QStringList totals;                   // and the rest, the month's totals
};
MonthGridRow MakeMonthGridRow(QDate first, const SheetEmployee &employee, const QList<DailyRow> &days,
                              const MonthRow &totals);

// Which employees the grid shows: a department (none: every one) and a
// search text that is a part of an employee number or of a name.
struct MonthGridFilter
{
    std::optional<std::optional<int>> department; // outer none: every department; inner none: no department
    QString search;

    bool matches(const SheetEmployee &employee) const;
};

// The month grid: employees by days with the status symbols in the
// legend's colours, then the totals columns of `kvq sheet`. The employee's
// three columns (工号, 姓名, 部门) come first.
class MonthGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kEmployeeColumns = 3;
    enum Role { StatusRole = Qt::UserRole + 1 }; // a day's DayStatusWord

    explicit MonthGridModel(QObject *parent = nullptr);

    // Empties the grid for the month that starts on first.
    void startMonth(QDate first);
    QDate firstDay() const { return m_first; }
    int dayCount() const;
    // The date of a column; invalid for the employee's and the totals' columns.
    QDate dateOfColumn(int column) const;

    void appendRows(const QList<MonthGridRow> &rows);
    // A row recomputed (after a correction): replaced where the employee's is.
    void replaceRow(const MonthGridRow &row);
    void setFilter(const MonthGridFilter &filter);

    int employeeCount() const { return int(m_rows.size()); }
    const MonthGridRow &shownRow(int row) const { return m_rows[m_shown[row]]; }
    // Every department of the employees in the grid, in order.
    QList<std::optional<int>> departments() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The texts of a shown row as the grid shows them, and the column titles
    // on one line each: what the printout lays out.
    QStringList rowTexts(int row) const;
    QStringList columnTitles() const;

private:
    QDate m_first;
    QList<MonthGridRow> m_rows;
    QList<int> m_shown; // indices into m_rows that pass the filter
    QHash<QString, int> m_byUserid;
    MonthGridFilter m_filter;
    QStringList m_totalsTitles;
};
