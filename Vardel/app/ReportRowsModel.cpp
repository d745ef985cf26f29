#include "ReportRowsModel.h"

#include "text/VisibleText.h"
#include "widgets/ListTextCompare.h"

#include <QMutex>
#include <QThreadPool>

ReportShownRow::ReportShownRow(const QStringList &cells)
{
    qsizetype size = 0;
    for (int column = 0; column < kColumns; ++column)
        size += column < cells.size() ? cells[column].size() : 0;
    m_text.reserve(size);
    for (int column = 0; column < kColumns; ++column) {
        m_starts[column] = int(m_text.size());
        AppendVisibleText(m_text, column < cells.size() ? QStringView(cells[column]) : QStringView());
    }
    m_starts[kColumns] = int(m_text.size());
}

QStringView ReportShownRow::cell(int column) const
{
    if (column < 0 || column >= kColumns)
        return {};
    return QStringView(m_text).sliced(m_starts[column], m_starts[column + 1] - m_starts[column]);
}

// A sort in hand: the rows it orders (shared with the model, so that they
// outlive a clear), and the way back to a model that may be gone meanwhile.
struct ReportRowsModel::SortJob
{
    QList<ReportShownRow> rows;
    QList<int> shownOrder; // the model's order when the sort began
    quint64 generation;    // the model's rows when the sort began
    int column;
    bool ascending;
    QList<int> order;

    QMutex lock;
    ReportRowsModel *model; // guarded by lock; null once the model is gone
};

ReportRowsModel::ReportRowsModel(QStringList titles, QObject *parent)
    : QAbstractTableModel(parent)
    , m_titles(std::move(titles))
{
}

ReportRowsModel::~ReportRowsModel()
{
    if (m_sorting) {
        const QMutexLocker locked(&m_sorting->lock);
        m_sorting->model = nullptr;
    }
    releaseRows();
}

int ReportRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ReportRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant ReportRowsModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    return text(index.row(), index.column());
}

QVariant ReportRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_titles.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_titles[section];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QString ReportRowsModel::text(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows[rowAt(row)].cell(column).toString();
}

void ReportRowsModel::appendRows(QList<ReportShownRow> rows)
{
    if (rows.isEmpty())
        return;
    const int first = int(m_rows.size());
    ++m_generation;
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    if (!m_order.isEmpty()) {
        for (int row = first; row < first + rows.size(); ++row)
            m_order += row;
    }
    m_rows += std::move(rows);
    endInsertRows();
}

void ReportRowsModel::clear()
{
    beginResetModel();
    ++m_generation;
    releaseRows();
    m_sortColumn = -1;
    m_sortAscending = true;
    endResetModel();
}

void ReportRowsModel::releaseRows()
{
    // Freeing a year's rows takes longer than the UI may stall.
    if (!m_rows.isEmpty()) {
        QThreadPool::globalInstance()->start([rows = std::exchange(m_rows, {})]() mutable { rows.clear(); });
    }
    m_order = {};
}

bool ReportRowsModel::sortByColumn(int column)
{
    if (m_sorting || column < 0 || column >= m_titles.size())
        return false;
    auto job = std::make_shared<SortJob>();
    job->rows = m_rows;
    job->shownOrder = m_order;
    job->generation = m_generation;
    job->column = column;
    job->ascending = column == m_sortColumn ? !m_sortAscending : true;
    job->model = this;
    m_sorting = job;
    QThreadPool::globalInstance()->start([job] {
        // Stable against the order shown, as the suite's list sorts.
        const QList<ReportShownRow> &rows = job->rows;
        const QList<int> &shownOrder = job->shownOrder;
        const auto delivered = [&shownOrder](int shown) { return shownOrder.isEmpty() ? shown : shownOrder[shown]; };
        job->order = ListSortOrder(
            int(rows.size()), [&](int shown) { return rows[delivered(shown)].cell(job->column); }, job->ascending,
            ListCollator());
        for (int &row : job->order)
            row = delivered(row);
        job->rows.clear(); // the last holder of cleared rows frees them here
        job->shownOrder.clear();
        const QMutexLocker locked(&job->lock);
        if (job->model)
            QMetaObject::invokeMethod(
                job->model, [model = job->model, job] { model->applyOrder(job); }, Qt::QueuedConnection);
    });
    return true;
}

void ReportRowsModel::applyOrder(const std::shared_ptr<SortJob> &job)
{
    m_sorting.reset();
    // Rows cleared or added since the sort began: that order is stale.
    if (job->generation != m_generation) {
        Q_EMIT sorted();
        return;
    }
    // The order is of the rows as delivered; the shown rows follow it.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<int> shownAt(m_rows.size());
    for (int shown = 0; shown < job->order.size(); ++shown)
        shownAt[job->order[shown]] = shown;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after += this->index(shownAt[rowAt(index.row())], index.column());
    m_order = std::move(job->order);
    changePersistentIndexList(before, after);
    m_sortColumn = job->column;
    m_sortAscending = job->ascending;
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    Q_EMIT sorted();
}
