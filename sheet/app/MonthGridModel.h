#pragma once

#include "core/BalanceColumns.h"
#include "core/PayPeriod.h"
#include "core/SheetRows.h"

#include <QAbstractTableModel>
#include <QSet>
#include <QDate>
#include <QHash>

#include <optional>

// One day of an employee as the grid draws it: the status, the half on
// leave when the other half is worked, and what its corner marks.
struct MonthGridDay
{
    DayStatus status = DayStatus::Pending;
    std::optional<HalfDay> leaveHalf; // half-day leave: this half is 假, the other shows the status
    bool corrected = false;           // a punch of the day was entered by hand
    bool workedOnRest = false;        // work on a rest day or a holiday
    QString shift;                    // the planned shift; empty: none (rest, or no plan)
    std::optional<PlanSource> plan;   // where the plan came from when not an assignment's one shift
};

// One employee's line of the month grid: each day's status and the month's
// totals as `kvq sheet` writes them.
struct MonthGridRow
{
    SheetEmployee employee;
    QList<std::optional<MonthGridDay>> days; // one per day of the month (pay period); none: no row for that day
    QStringList employeeTexts;               // SheetTotalsTexts' first three: 工号, 姓名, 部门
    QStringList totals;                      // and the rest, the month's totals, the days per shift last
    bool problems = false;                   // a day late, early, missing a punch, absent, half or without a shift
};
// shifts: the rules' shifts, whose days the last totals columns count.
MonthGridRow MakeMonthGridRow(const PayPeriod &period, const SheetEmployee &employee, const QList<DailyRow> &days,
                              const MonthRow &totals, const QStringList &shifts = {});

// Which employees the grid shows: a department (none: every one), a search
// text that is a part of an employee number or of a name, and only those
// with a day that needs looking at (只看异常).
struct MonthGridFilter
{
    std::optional<std::optional<int>> department; // outer none: every department; inner none: no department
    QSet<int> below;                              // the departments below it, which it takes in
    QString search;
    bool problemsOnly = false;

    bool matches(const MonthGridRow &row) const;
};

// The month grid: employees by days with the status symbols in the
// legend's colours, then the totals columns of `kvq sheet`. The employee's
// three columns (工号, 姓名, 部门) come first. Rows are in the sheet's order
// unless sorted by a column.
class MonthGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int kEmployeeColumns = 4; // 工号, 姓名, 部门, 部门名称
    static constexpr int kFrozenColumns = 2; // 工号 and 姓名 stay in place while the rest scrolls
    enum Role {
        StatusRole = Qt::UserRole + 1, // a day's DayStatusWord
        HalvesRole,                    // half-day leave: {symbol, QColor} of the morning, then of the afternoon
        MarksRole,                     // the day's corner marks, Mark flags
        OverdrawnRole,                 // a balance column's cell below zero
    };
    enum Mark { MarkCorrected = 1, MarkWorkedOnRest = 2 };

    explicit MonthGridModel(QObject *parent = nullptr);

    // Empties the grid for the month (pay period) given: a column for each of its days.
    void startMonth(const PayPeriod &period);
    QDate firstDay() const { return m_period.first(); }
    int dayCount() const;
    // The date of a column; invalid for the employee's and the totals' columns.
    QDate dateOfColumn(int column) const;
    bool isTotalsColumn(int column) const { return column >= kEmployeeColumns + dayCount() && column < columnCount(); }

    // The rules' shifts, a totals column of days each, as the rows were made with.
    void useShifts(const QStringList &shifts);
    const QStringList &shifts() const { return m_shifts; }
    // The balance columns after the totals (BalanceColumnTitles; none when
    // the rules keep no balance), and their cells by employee number once
    // computed: they come after the month, as they take the days before it.
    void useBalances(const QStringList &titles);
    void setBalances(const QHash<QString, QList<BalanceCell>> &cells);
    bool hasBalances() const { return !m_balanceTitles.isEmpty(); }
    void appendRows(const QList<MonthGridRow> &rows);
    // A row recomputed (after a correction): replaced where the employee's is.
    void replaceRow(const MonthGridRow &row);
    void setFilter(const MonthGridFilter &filter);
    // Sorts by an employee's or a totals column (numbers as numbers); -1:
    // the sheet's order. Kept while the month fills and for the next month.
    void sortBy(int column, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

    int employeeCount() const { return int(m_rows.size()); }
    const MonthGridRow &shownRow(int row) const { return m_rows[m_shown[row]]; }
    QStringList shownEmployees() const; // their numbers, as shown
    // Every department of the employees in the grid, in order.
    QList<std::optional<int>> departments() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The column titles on one line each, as the printout lays them out.
    QStringList columnTitles() const;

private:
    void rebuildShown();
    bool before(int a, int b) const; // m_rows indices in the sort's order
    // A totals or balance column's text of a row; the cell for a balance column.
    QString totalsText(const MonthGridRow &row, int column) const;
    const BalanceCell *balanceCell(const MonthGridRow &row, int column) const;

    PayPeriod m_period;
    QList<MonthGridRow> m_rows;
    QList<int> m_shown; // indices into m_rows that pass the filter, in the shown order
    QHash<QString, int> m_byUserid;
    MonthGridFilter m_filter;
    QStringList m_shifts;
    QStringList m_totalsTitles;
    QStringList m_balanceTitles;
    QHash<QString, QList<BalanceCell>> m_balances;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

// What a day shows as text: its symbol, or both halves' ("假√").
QString MonthGridDayText(const MonthGridDay &day);
