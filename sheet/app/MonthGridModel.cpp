#include "MonthGridModel.h"

#include "GridCellPainting.h"

#include "core/SheetLegend.h"
#include "core/SheetWriters.h"

#include <QColor>

#include <algorithm>

namespace {

// The days 只看异常 keeps an employee for: 迟, 早, 迟早, 缺, 旷, 半 and
// 无班次. Named by their stable words, as the no-shift day is one too.
bool isProblem(DayStatus status)
{
    static const QStringList words{QStringLiteral("late"),       QStringLiteral("early"),      QStringLiteral("late-early"),
                                   QStringLiteral("missing-in"), QStringLiteral("missing-out"), QStringLiteral("absent"),
                                   QStringLiteral("half-day"),   QStringLiteral("no-shift")};
    return words.contains(DayStatusWord(status));
}

// The two halves of a half-day leave: {symbol, colour} of the morning, then of the afternoon.
QVariantList halves(const MonthGridDay &day)
{
    const auto [morning, afternoon] = DayHalves(day.status, *day.leaveHalf);
    return {DayStatusSymbol(morning), DayStatusColour(morning), DayStatusSymbol(afternoon), DayStatusColour(afternoon)};
}

// A totals text as a number when it is one, for sorting.
std::optional<double> numberOf(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

} // namespace

QString MonthGridDayText(const MonthGridDay &day)
{
    if (!day.leaveHalf)
        return DayStatusSymbol(day.status);
    const QVariantList parts = halves(day);
    return parts[0].toString() + parts[2].toString();
}

MonthGridRow MakeMonthGridRow(const PayPeriod &period, const SheetEmployee &employee, const QList<DailyRow> &days,
                              const MonthRow &totals, const QStringList &shifts)
{
    MonthGridRow row;
    row.employee = employee;
    row.days.resize(period.days());
    for (const DailyRow &day : days) {
        const qint64 at = period.first().daysTo(day.date);
        if (at < 0 || at >= row.days.size())
            continue;
        MonthGridDay shown;
        shown.status = day.status;
        shown.leaveHalf = HalfDayLeave(day);
        shown.corrected = std::any_of(day.punches.cbegin(), day.punches.cend(),
                                      [](const SheetPunch &punch) { return punch.correction.has_value(); });
        shown.workedOnRest = (day.status == DayStatus::Rest || day.status == DayStatus::Holiday) && day.workedMinutes > 0;
        shown.shift = day.shift;
        shown.plan = day.plan;
        row.problems = row.problems || isProblem(day.status);
        row.days[at] = shown;
    }
    const QStringList texts = SheetTotalsTexts(employee, totals, {}, shifts);
    row.employeeTexts = texts.first(MonthGridModel::kEmployeeColumns);
    row.totals = texts.mid(MonthGridModel::kEmployeeColumns);
    return row;
}

bool MonthGridFilter::matches(const MonthGridRow &row) const
{
    const SheetEmployee &employee = row.employee;
    if (department && *department != employee.department
        && !(employee.department && below.contains(*employee.department)))
        return false;
    if (problemsOnly && !row.problems)
        return false;
    const QString text = search.trimmed();
    return text.isEmpty() || employee.userid.contains(text) || employee.name.contains(text, Qt::CaseInsensitive);
}

MonthGridModel::MonthGridModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_totalsTitles(SheetTotalsTitles().mid(kEmployeeColumns))
{
}

void MonthGridModel::startMonth(const PayPeriod &period)
{
    beginResetModel();
    m_period = period;
    m_rows.clear();
    m_shown.clear();
    m_byUserid.clear();
    m_balances.clear();
    endResetModel();
}

void MonthGridModel::useBalances(const QStringList &titles)
{
    if (titles == m_balanceTitles)
        return;
    beginResetModel();
    m_balanceTitles = titles;
    endResetModel();
}

void MonthGridModel::setBalances(const QHash<QString, QList<BalanceCell>> &cells)
{
    m_balances = cells;
    if (!m_shown.isEmpty() && hasBalances())
        Q_EMIT dataChanged(index(0, columnCount() - int(m_balanceTitles.size())),
                           index(int(m_shown.size()) - 1, columnCount() - 1));
}

const BalanceCell *MonthGridModel::balanceCell(const MonthGridRow &row, int column) const
{
    const int at = column - kEmployeeColumns - dayCount() - int(m_totalsTitles.size());
    if (at < 0)
        return nullptr;
    const auto found = m_balances.constFind(row.employee.userid);
    return found == m_balances.cend() || at >= found->size() ? nullptr : &(*found)[at];
}

QString MonthGridModel::totalsText(const MonthGridRow &row, int column) const
{
    if (column < kEmployeeColumns)
        return row.employeeTexts.value(column);
    const int at = column - kEmployeeColumns - dayCount();
    if (at < m_totalsTitles.size())
        return row.totals.value(at);
    const BalanceCell *cell = balanceCell(row, column);
    return cell ? cell->value : QString();
}

int MonthGridModel::dayCount() const
{
    return m_period.isValid() ? m_period.days() : 0;
}

QDate MonthGridModel::dateOfColumn(int column) const
{
    const int day = column - kEmployeeColumns;
    return day >= 0 && day < dayCount() ? m_period.first().addDays(day) : QDate();
}

void MonthGridModel::useShifts(const QStringList &shifts)
{
    if (shifts == m_shifts)
        return;
    beginResetModel();
    m_shifts = shifts;
    m_totalsTitles = SheetTotalsTitles({}, shifts).mid(kEmployeeColumns);
    endResetModel();
}

void MonthGridModel::appendRows(const QList<MonthGridRow> &rows)
{
    QList<int> added;
    for (const MonthGridRow &row : rows) {
        m_byUserid.insert(row.employee.userid, int(m_rows.size()));
        if (m_filter.matches(row))
            added += int(m_rows.size());
        m_rows += row;
    }
    if (added.isEmpty())
        return;
    if (m_sortColumn >= 0) {
        // Sorted rows land among the others, not at the end.
        beginResetModel();
        rebuildShown();
        endResetModel();
        return;
    }
    beginInsertRows({}, int(m_shown.size()), int(m_shown.size() + added.size() - 1));
    m_shown += added;
    endInsertRows();
}

void MonthGridModel::replaceRow(const MonthGridRow &row)
{
    const auto found = m_byUserid.constFind(row.employee.userid);
    if (found == m_byUserid.cend()) {
        appendRows({row});
        return;
    }
    m_rows[*found] = row;
    const qsizetype shown = m_shown.indexOf(*found);
    if (shown >= 0)
        Q_EMIT dataChanged(index(int(shown), 0), index(int(shown), columnCount() - 1));
}

void MonthGridModel::setFilter(const MonthGridFilter &filter)
{
    beginResetModel();
    m_filter = filter;
    rebuildShown();
    endResetModel();
}

void MonthGridModel::sortBy(int column, Qt::SortOrder order)
{
    beginResetModel();
    m_sortColumn = column >= 0 && dateOfColumn(column).isValid() ? -1 : column;
    m_sortOrder = order;
    rebuildShown();
    endResetModel();
}

void MonthGridModel::rebuildShown()
{
    m_shown.clear();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_filter.matches(m_rows[i]))
            m_shown += int(i);
    }
    if (m_sortColumn >= 0)
        std::stable_sort(m_shown.begin(), m_shown.end(), [this](int a, int b) {
            return m_sortOrder == Qt::AscendingOrder ? before(a, b) : before(b, a);
        });
}

bool MonthGridModel::before(int a, int b) const
{
    // 工号 keeps the sheet's order of employee numbers.
    if (m_sortColumn == 0)
        return a < b;
    const auto text = [this](int row) { return totalsText(m_rows[row], m_sortColumn); };
    const QString left = text(a);
    const QString right = text(b);
    const std::optional<double> x = numberOf(left);
    const std::optional<double> y = numberOf(right);
    if (x && y)
        return *x < *y;
    if (x || y)
        return x.has_value(); // numbers before texts
    return left.localeAwareCompare(right) < 0;
}

QStringList MonthGridModel::shownEmployees() const
{
    QStringList numbers;
    numbers.reserve(m_shown.size());
    for (const int row : m_shown)
        numbers += m_rows[row].employee.userid;
    return numbers;
}

QList<std::optional<int>> MonthGridModel::departments() const
{
    QList<std::optional<int>> found;
    for (const MonthGridRow &row : m_rows) {
        if (!found.contains(row.employee.department))
            found += row.employee.department;
    }
    std::sort(found.begin(), found.end());
    return found;
}

int MonthGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_shown.size());
}

int MonthGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kEmployeeColumns + dayCount() + int(m_totalsTitles.size() + m_balanceTitles.size());
}

QVariant MonthGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const MonthGridRow &row = m_rows[m_shown[index.row()]];
    const int column = index.column();
    if (const QDate date = dateOfColumn(column); date.isValid()) {
        const std::optional<MonthGridDay> &day = row.days.at(column - kEmployeeColumns);
        if (!day)
            return {};
        switch (role) {
        case Qt::DisplayRole: return MonthGridDayText(*day);
        case Qt::BackgroundRole: return DayStatusColour(day->status);
        case Qt::ForegroundRole: return QColor(Qt::black);
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::ToolTipRole: {
            QString tip = date.toString(Qt::ISODate) + u' ' + DayStatusLabel(day->status);
            if (day->leaveHalf)
                tip += u' ' + DayStatusLabel(DayStatus::Leave)
                    + (*day->leaveHalf == HalfDay::Morning ? QStringLiteral("(上午)") : QStringLiteral("(下午)"));
            if (day->corrected)
                tip += u' ' + CorrectedDayMark().meaning;
            if (day->workedOnRest)
                tip += u' ' + ::WorkedOnRestMark().meaning;
            return tip;
        }
        case StatusRole: return DayStatusWord(day->status);
        case HalvesRole: return day->leaveHalf ? QVariant(halves(*day)) : QVariant();
        case MarksRole: return (day->corrected ? MarkCorrected : 0) | (day->workedOnRest ? MarkWorkedOnRest : 0);
        default: return {};
        }
    }
    if (const BalanceCell *cell = balanceCell(row, column)) {
        // Below zero it says so, on a red ground, on screen and on paper.
        if (role == Qt::DisplayRole)
            return BalanceCellText(*cell);
        if (role == Qt::BackgroundRole && cell->overdrawn)
            return QColor(0xff, 0xc7, 0xce);
        if (role == OverdrawnRole)
            return cell->overdrawn;
    }
    if (role == Qt::DisplayRole)
        return totalsText(row, column);
    if (role == Qt::TextAlignmentRole)
        return int((column >= kEmployeeColumns ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant MonthGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QDate date = dateOfColumn(section);
    if (date.isValid())
        return QString::number(date.day()) + u'\n' + WeekdaySymbol(date.dayOfWeek());
    return columnTitles().value(section);
}

QStringList MonthGridModel::columnTitles() const
{
    QStringList titles = SheetTotalsTitles().first(kEmployeeColumns);
    for (int day = 0; day < dayCount(); ++day)
        titles += QString::number(day + 1);
    return titles + m_totalsTitles + m_balanceTitles;
}
