#include "RosterModel.h"

#include "AttendanceMessages.h"
#include "GridCellPainting.h"
#include "MonthGridModel.h"

#include "core/SheetJson.h"
#include "core/SheetLegend.h"
#include "core/SheetWriters.h"
#include "text/LanguageFile.h"
#include "text/VisibleText.h"

namespace {

// The day's plan: none where nothing covers it, empty for rest. A rest
// day or a holiday off keeps its assignment's shift in the row; it plans none.
std::optional<QString> plannedShift(const MonthGridDay &day)
{
    if (day.status == DayStatus::NoShift || day.status == DayStatus::NotEmployed)
        return std::nullopt;
    if (day.status == DayStatus::Rest || day.status == DayStatus::Holiday)
        return QString();
    return day.shift;
}

} // namespace

RosterModel::RosterModel(MonthGridModel *grid, RosterLook look, const LanguageFile &language, QObject *parent)
    : QAbstractTableModel(parent)
    , m_grid(grid)
    , m_look(std::move(look))
    , m_language(language)
{
    follow();
}

void RosterModel::follow()
{
    // The grid's rows are the roster's: each change of them is told on.
    connect(m_grid, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(m_grid, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
    connect(m_grid, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex &, int first, int last) { beginInsertRows({}, first, last); });
    connect(m_grid, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
    connect(m_grid, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) { beginRemoveRows({}, first, last); });
    connect(m_grid, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
    connect(m_grid, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &top, const QModelIndex &bottom) {
        Q_EMIT dataChanged(index(top.row(), 0), index(bottom.row(), columnCount() - 1));
    });
}

QDate RosterModel::dateOfColumn(int column) const
{
    return m_grid->dateOfColumn(column - kEmployeeColumns + MonthGridModel::kEmployeeColumns);
}

int RosterModel::columnOfDate(QDate date) const
{
    const qint64 day = m_grid->firstDay().isValid() ? m_grid->firstDay().daysTo(date) : -1;
    return day >= 0 && day < m_grid->dayCount() ? int(day) + kEmployeeColumns : -1;
}

QString RosterModel::useridOf(int row) const
{
    return m_grid->shownRow(row).employee.userid;
}

const MonthGridDay *RosterModel::dayAt(int row, int column) const
{
    if (row < 0 || row >= m_grid->rowCount() || !dateOfColumn(column).isValid())
        return nullptr;
    const std::optional<MonthGridDay> &day = m_grid->shownRow(row).days.at(column - kEmployeeColumns);
    return day ? &*day : nullptr;
}

std::optional<QString> RosterModel::planOf(int row, int column) const
{
    const MonthGridDay *day = dayAt(row, column);
    return day ? plannedShift(*day) : std::nullopt;
}

int RosterModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid->rowCount();
}

int RosterModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kEmployeeColumns + m_grid->dayCount();
}

QVariant RosterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const int column = index.column();
    if (column < kEmployeeColumns)
        return m_grid->index(index.row(), column).data(role);
    const MonthGridDay *day = dayAt(index.row(), column);
    if (!day)
        return {};
    const std::optional<QString> planned = plannedShift(*day);
    switch (role) {
    case Qt::DisplayRole:
        if (!planned)
            return DayStatusSymbol(day->status);
        return planned->isEmpty() ? RosterLook::restText() : m_look.shortName(*planned);
    case Qt::BackgroundRole:
        if (!planned)
            return DayStatusColour(day->status);
        return planned->isEmpty() ? RosterLook::restColour() : m_look.colour(*planned);
    case Qt::ForegroundRole: return QColor(Qt::black);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case Qt::ToolTipRole: return toolTip(index.row(), column, *day);
    case RosterRole: return day->plan && day->plan->kind == PlanSource::Roster;
    case ShiftRole: return planned ? QVariant(*planned) : QVariant();
    default: return {};
    }
}

QString RosterModel::toolTip(int row, int column, const MonthGridDay &day) const
{
    using namespace Msg::Kqd;
    const QDate date = dateOfColumn(column);
    const MonthGridRow &line = m_grid->shownRow(row);
    QString plan;
    QString source;
    const std::optional<QString> planned = plannedShift(day);
    if (day.status == DayStatus::NotEmployed) {
        plan = m_language.message(RosterNotEmployed);
    } else if (!planned) {
        plan = m_language.message(RosterNoPlan);
    } else {
        plan = planned->isEmpty() ? m_language.message(RosterRestDay) : m_language.message(RosterShiftText, {*planned});
        if (day.status == DayStatus::Holiday)
            plan += u' ' + DayStatusLabel(DayStatus::Holiday);
        if (!day.plan || day.plan->kind == PlanSource::Assignment)
            source = m_language.message(SourceAssignment);
        else if (day.plan->kind == PlanSource::Roster)
            source = m_language.message(SourceRoster);
        else if (day.plan->kind == PlanSource::Rotation)
            source = m_language.message(SourceRotation, {day.plan->cycleDay});
        else if (day.plan->kind == PlanSource::Chosen)
            source = m_language.message(SourceChosen, {SheetTimeText(day.plan->by)});
        else
            source = m_language.message(SourceDefault);
    }
    if (!source.isEmpty())
        plan = m_language.message(RosterPlanFrom, {plan, source});
    return m_language.message(RosterCellTip, {date.toString(Qt::ISODate), VisibleText(line.employee.userid),
                                              VisibleText(line.employee.name), WeekdaySymbol(date.dayOfWeek()), plan});
}

QVariant RosterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int gridColumn = section < kEmployeeColumns ? section : section - kEmployeeColumns + MonthGridModel::kEmployeeColumns;
    return m_grid->headerData(gridColumn, orientation, role);
}
