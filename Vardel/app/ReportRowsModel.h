#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <array>
#include <memory>

// One row of the report as the window shows it, its cells kept in one text:
// a year's 366,000 rows cost one allocation each to make and to free.
class ReportShownRow
{
public:
    static constexpr int kColumns = 8;

    // Missing cells are empty; extra ones are dropped. Control characters
    // from the database are shown as escapes.
    explicit ReportShownRow(const QStringList &cells);

    QStringView cell(int column) const;

private:
    QString m_text;
    std::array<int, kColumns + 1> m_starts{};
};

Q_DECLARE_TYPEINFO(ReportShownRow, Q_RELOCATABLE_TYPE);

// The report window's rows, appended a batch at a time as a query delivers
// them (no view lays out the rows it already has), sorted by a column off the
// UI thread with the suite's list rule, and freed off the UI thread when
// cleared, so that none of it stalls the window.
class ReportRowsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ReportRowsModel(QStringList titles, QObject *parent = nullptr);
    ~ReportRowsModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void appendRows(QList<ReportShownRow> rows);
    // Empties the list at once; the old rows are freed on a pool thread.
    void clear();

    // A row's cell as shown, in the shown order.
    QString text(int row, int column) const;
    const QStringList &titles() const { return m_titles; }

    // Orders the rows by a column: a click on the column sorted last turns
    // its order round, another column sorts ascending. The order is made on
    // a pool thread; sorted() says when it shows. False while a sort runs.
    bool sortByColumn(int column);
    bool isSorting() const { return m_sorting != nullptr; }
    int sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_sortAscending; }

Q_SIGNALS:
    void sorted();

private:
    struct SortJob;

    void applyOrder(const std::shared_ptr<SortJob> &job);
    void releaseRows();
    int rowAt(int shown) const { return m_order.isEmpty() ? shown : m_order[shown]; }

    const QStringList m_titles;
    QList<ReportShownRow> m_rows; // as delivered
    QList<int> m_order;           // shown row -> delivered row; empty: as delivered
    quint64 m_generation = 0; // counts the changes of m_rows
    std::shared_ptr<SortJob> m_sorting;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
};
