#include "MonthGridModel.h"

#include "core/SheetLegend.h"
#include "core/SheetWriters.h"

#include <QColor>

#include <algorithm>

MonthGridRow MakeMonthGridRow(QDate first, const SheetEmployee &employee, const QList<DailyRow> &days,
                              const MonthRow &totals)
{
    MonthGridRow row;
    row.employee = employee;
    row.days.resize(first.daysInMonth());
    for (const DailyRow &day : days) {
        const qint64 at = first.daysTo(day.date);
        if (at >= 0 && at < row.days.size())
            row.days[at] = day.status;
    }
    const QStringList texts = SheetTotalsTexts(employee, totals);
    row.employeeTexts = texts.first(MonthGridModel::kEmployeeColumns);
    row.totals = texts.mid(MonthGridModel::kEmployeeColumns);
    return row;
}

bool MonthGridFilter::matches(const SheetEmployee &employee) const
{
    if (department && *department != employee.department)
        return false;
    const QString text = search.trimmed();
    return text.isEmpty() || employee.userid.contains(text) || employee.name.contains(text, Qt::CaseInsensitive);
}

MonthGridModel::MonthGridModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_totalsTitles(SheetTotalsTitles().mid(kEmployeeColumns))
{
}

void MonthGridModel::startMonth(QDate first)
{
    beginResetModel();
    m_first = first;
    m_rows.clear();
    m_shown.clear();
    m_byUserid.clear();
    endResetModel();
}

int MonthGridModel::dayCount() const
{
    return m_first.isValid() ? m_first.daysInMonth() : 0;
}

QDate MonthGridModel::dateOfColumn(int column) const
{
    const int day = column - kEmployeeColumns;
    return day >= 0 && day < dayCount() ? m_first.addDays(day) : QDate();
}

void MonthGridModel::appendRows(const QList<MonthGridRow> &rows)
{
    QList<int> added;
    for (const MonthGridRow &row : rows) {
        m_byUserid.insert(row.employee.userid, int(m_rows.size()));
        if (m_filter.matches(row.employee))
            added += int(m_rows.size());
        m_rows += row;
    }
    if (added.isEmpty())
        return;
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
    m_shown.clear();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_filter.matches(m_rows[i].employee))
            m_shown += int(i);
    }
    endResetModel();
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
    return parent.isValid() ? 0 : kEmployeeColumns + dayCount() + int(m_totalsTitles.size());
}

QVariant MonthGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size())
        return {};
    const MonthGridRow &row = m_rows[m_shown[index.row()]];
    const int column = index.column();
    if (dateOfColumn(column).isValid()) {
        const std::optional<DayStatus> status = row.days.value(column - kEmployeeColumns);
        if (!status)
            return {};
        switch (role) {
        case Qt::DisplayRole: return DayStatusSymbol(*status);
        case Qt::BackgroundRole: return QColor(QRgb(SheetLegend()[SheetLegendIndex(*status)].fill));
        case Qt::ForegroundRole: return QColor(Qt::black);
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        case Qt::ToolTipRole: return dateOfColumn(column).toString(Qt::ISODate) + u' ' + DayStatusLabel(*status);
        case StatusRole: return DayStatusWord(*status);
        default: return {};
        }
    }
    if (role == Qt::DisplayRole)
        return column < kEmployeeColumns ? row.employeeTexts.value(column)
                                         : row.totals.value(column - kEmployeeColumns - dayCount());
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

QStringList MonthGridModel::rowTexts(int row) const
{
    const MonthGridRow &line = m_rows[m_shown[row]];
    QStringList texts = line.employeeTexts;
    for (const std::optional<DayStatus> &status : line.days)
        texts += status ? DayStatusSymbol(*status) : QString();
    return texts + line.totals;
}

QStringList MonthGridModel::columnTitles() const
{
    QStringList titles = SheetTotalsTitles().first(kEmployeeColumns);
    for (int day = 0; day < dayCount(); ++day)
        titles += QString::number(day + 1);
    return titles + m_totalsTitles;
}
