// The attendance window's grid: frozen employee columns, even day columns,
// sorting by a heading, and the window's first size.
#include "AttendanceWindow.h"

#include "FrozenColumnsView.h"
#include "GridCellDelegate.h"

#include "core/SheetWriters.h"

#include <QHeaderView>
#include <QLabel>
#include <QScreen>

namespace {

QLabel *banner(QWidget *parent, const char *name, const QString &style)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    label->setStyleSheet(style);
    label->hide();
    return label;
}

} // namespace

void AttendanceWindow::createGrid(QWidget *parent)
{
    const QString notice = QStringLiteral("QLabel { background: #FFF2CC; border: 1px solid #BF9000; padding: 4px; }");
    m_lockBanner = banner(parent, "lockBanner", notice);
    m_notice = banner(parent, "newChecksNotice", notice);
    connect(m_notice, &QLabel::linkActivated, this, [this] { OnReload(); });
    m_noShiftLine = banner(parent, "noShiftLine", QStringLiteral("QLabel { background: #FCE4D6; border: 1px solid #C55A11; padding: 4px; }"));
    connect(m_noShiftLine, &QLabel::linkActivated, this, &AttendanceWindow::openAssignments);

    m_view = new FrozenColumnsView(MonthGridModel::kFrozenColumns, parent);
    m_view->setObjectName(QStringLiteral("monthGrid"));
    m_view->setItemDelegate(new GridCellDelegate(m_view));
    m_view->setModel(m_model);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->frozenView()->verticalHeader()->setDefaultSectionSize(m_view->verticalHeader()->defaultSectionSize());
    m_view->installEventFilter(this);
    for (QHeaderView *header : {m_view->horizontalHeader(), m_view->frozenView()->horizontalHeader()}) {
        header->setSectionsClickable(true);
        connect(header, &QHeaderView::sectionClicked, this, &AttendanceWindow::OnSortBy);
    }
    const auto openDay = [this](const QModelIndex &index) { OnDay(index.row(), index.column()); };
    connect(m_view, &QTableView::clicked, this, openDay);
    connect(m_model, &QAbstractItemModel::modelReset, this, &AttendanceWindow::fitColumns);
}

namespace {

// Every day column is as wide as two symbols (a half-day's) and its heading.
int dayWidth(const QFontMetrics &metrics)
{
    return std::max(metrics.horizontalAdvance(QStringLiteral("迟早")), metrics.horizontalAdvance(QStringLiteral("31"))) + 12;
}

// The employee's columns start at their titles' width and grow to their widest text.
int employeeWidth(const QFontMetrics &metrics, const QString &title)
{
    return metrics.horizontalAdvance(title) + 28;
}

int totalsWidth(const QFontMetrics &metrics, const QString &title)
{
    // Room for the sort indicator beside the title.
    return metrics.horizontalAdvance(title) + 28;
}

} // namespace

void AttendanceWindow::fitColumns()
{
    // The employee's and the totals' columns fit their titles and texts;
    // the days are all of one width.
    const QFontMetrics metrics = m_view->fontMetrics();
    QHeaderView *header = m_view->horizontalHeader();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (m_model->dateOfColumn(column).isValid()) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            m_view->setColumnWidth(column, dayWidth(metrics));
        } else if (column < MonthGridModel::kEmployeeColumns) {
            m_view->setColumnWidth(column,
                                   employeeWidth(metrics, m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()));
        } else {
            m_view->setColumnWidth(column,
                                   totalsWidth(metrics, m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString()));
        }
    }
    // A reset (a filter, a sort) keeps every number and name whole.
    QList<MonthGridRow> shown;
    for (int row = 0; row < m_model->rowCount(); ++row)
        shown += m_model->shownRow(row);
    fitEmployeeColumns(shown);
}

int AttendanceWindow::widthWanted() const
{
    const QFontMetrics metrics = m_view->fontMetrics();
    int width = 31 * dayWidth(metrics);
    const QStringList titles = SheetTotalsTitles();
    for (qsizetype column = 0; column < titles.size(); ++column)
        width += column < MonthGridModel::kEmployeeColumns ? employeeWidth(metrics, titles[column])
                                                           : totalsWidth(metrics, titles[column]);
    return width + 2 * m_view->frameWidth() + 40;
}

void AttendanceWindow::showInitially()
{
    const QScreen *shown = screen();
    if (shown && widthWanted() > shown->availableGeometry().width())
        showMaximized();
    else
        show();
}

void AttendanceWindow::OnSortBy(int column)
{
    if (m_model->dateOfColumn(column).isValid())
        return;
    // The first click puts the largest totals (or the first numbers) on top, the second turns it round.
    Qt::SortOrder order = m_model->isTotalsColumn(column) ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (m_model->sortColumn() == column)
        order = m_model->sortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_model->sortBy(column, order);
    for (QHeaderView *header : {m_view->horizontalHeader(), m_view->frozenView()->horizontalHeader()}) {
        header->setSortIndicatorShown(true);
        header->setSortIndicator(column, order);
    }
    if (m_model->rowCount() > 0)
        m_view->setCurrentIndex(m_model->index(0, MonthGridModel::kEmployeeColumns));
}
