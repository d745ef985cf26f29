/*
 * Turns a tree widget into a flat report list with optional check boxes and sorting on request.
 * Columns must be defined before rows are added or widths loaded, because both depend on the
 * current column count. Each row keeps the texts it was added with apart from the shown ones, and
 * sorting and rowText go by the kept ones.
 */
#include "CSortListCtrl.h"

#include "DialogTemplate.h"
#include "ListTextCompare.h"
#include "text/DecimalText.h"
#include "text/ProgramSettings.h"

#include <QCoreApplication>

namespace {

// The list casts its top-level items to this type unchecked, so they must all come from newRow.
class SortListRow : public QTreeWidgetItem
{
public:
    SortListRow(const QStringList &texts)
        : QTreeWidgetItem(texts)
        , keptTexts(texts)
    {
    }

    // Qt swaps the operands for descending order, so the direction plays no part here. The column
    // and the collator come from the list, so the row must already belong to one.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const auto *list = static_cast<const CSortListCtrl *>(treeWidget());
        const int column = list->sortColumn();
        const auto &b = static_cast<const SortListRow &>(other);
        return compareListTexts(keptTexts.value(column), b.keptTexts.value(column), list->collator()) < 0;
    }

    QStringList keptTexts;
    quint32 value = 0;
};

} // namespace

CSortListCtrl::CSortListCtrl(QWidget *parent)
    : QTreeWidget(parent)
    , m_header(new CSortHeaderCtrl(this))
    , m_collator(ListCollator())
{
    setHeader(m_header);
    setColumnCount(0);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Rows stay where they are put, which is why AddRow can return the last index as the new
    // row's.
    setSortingEnabled(false);
}

// "Name,120;Size,80" gives two columns: the first comma is at 4 and the semicolon at 8, so the
// title is "Name", the width 120, and the next entry starts at 9. A rest without a comma is
// ignored.
bool CSortListCtrl::DefineColumns(const QString &columnsText)
{
    qsizetype position = 0;
    while (position < columnsText.size()) {
        const qsizetype comma = columnsText.indexOf(u',', position);
        if (comma < 0)
            break;
        qsizetype end = columnsText.indexOf(u';', comma + 1);
        if (end < 0)
            end = columnsText.size();
        const QString title = columnsText.sliced(position, comma - position);
        const int width = qMax(0, decimalToInt(QStringView(columnsText).sliced(comma + 1, end - comma - 1)));
        const int column = columnCount();
        // The column must exist before its heading and width can be set.
        setColumnCount(column + 1);
        headerItem()->setText(column, title);
        m_header->resizeSection(column, width);
        position = end + 1;
    }
    return true;
}

QTreeWidgetItem *CSortListCtrl::newRow(const QStringList &texts) const
{
    // Surplus texts are cut and missing ones filled with empty texts, so a row has one text per
    // column.
    QStringList row = texts.mid(0, columnCount());
    while (row.size() < columnCount())
        row += QString();
    auto *item = new SortListRow(row);
    if (m_checkBoxes) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    return item;
}

int CSortListCtrl::AddRow(const QStringList &texts)
{
    addTopLevelItem(newRow(texts));
    return topLevelItemCount() - 1;
}

void CSortListCtrl::AddRows(const QList<QStringList> &rows)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &texts : rows)
        items += newRow(texts);
    // Inserts the batch in one step instead of one per row.
    addTopLevelItems(items);
}

void CSortListCtrl::RemoveAllRows()
{
    // Deletes the rows but leaves the header with its columns and widths.
    clear();
}

void CSortListCtrl::SortRows(int column, bool ascending)
{
    // Must be stored before sortItems, whose comparisons read the column back through
    // sortColumn().
    m_sortColumn = column;
    m_sortAscending = ascending;
    sortItems(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CSortListCtrl::LoadColumnWidths()
{
    QSettings settings = ProgramSettings(QCoreApplication::applicationName());
    settings.beginGroup(QStringLiteral("ListCtrls"));
    // The control id is the key, so it must be set before this call. With nothing stored the value
    // is empty and the widths stay as they are.
    const QByteArray value = settings.value(QString::number(controlId(this))).toByteArray();
    if (m_header->applyColumnWidths(value))
        viewport()->update();
}

int CSortListCtrl::rowCount() const
{
    return topLevelItemCount();
}

QString CSortListCtrl::rowText(int row, int column) const
{
    // A row out of range gives a null item and so an empty text.
    const auto *item = static_cast<const SortListRow *>(topLevelItem(row));
    return item ? item->keptTexts.value(column) : QString();
}

void CSortListCtrl::setShownText(int row, int column, const QString &text)
{
    // The kept text is untouched, so rowText and the sort order do not follow this change.
    if (QTreeWidgetItem *item = topLevelItem(row))
        item->setText(column, text);
}

quint32 CSortListCtrl::rowValue(int row) const
{
    const auto *item = static_cast<const SortListRow *>(topLevelItem(row));
    return item ? item->value : 0;
}

void CSortListCtrl::setRowValue(int row, quint32 value)
{
    if (auto *item = static_cast<SortListRow *>(topLevelItem(row)))
        item->value = value;
}

void CSortListCtrl::setCheckBoxes(bool on)
{
    m_checkBoxes = on;
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = topLevelItem(row);
        if (on) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Switching the boxes on again also clears the ticks already set.
            item->setCheckState(0, Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            // Without the flag a box would still be drawn; it goes away only when the role holds
            // no value.
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
}

bool CSortListCtrl::isRowChecked(int row) const
{
    const QTreeWidgetItem *item = topLevelItem(row);
    return item && m_checkBoxes && item->checkState(0) != Qt::Unchecked;
}

void CSortListCtrl::setRowChecked(int row, bool checked)
{
    if (QTreeWidgetItem *item = topLevelItem(row); item && m_checkBoxes)
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}
