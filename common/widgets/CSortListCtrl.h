#pragma once

#include "CSortHeaderCtrl.h"

#include <QCollator>
#include <QTreeWidget>

// The report list both programs use (the composer's employee chooser, the
// importer's event list). Every row keeps its own copy of its texts and one
// 32-bit value for its owner; the shown text of a cell may differ from the
// kept one (a masked password). Rows are ordered only by SortRows.
class CSortListCtrl : public QTreeWidget
{
    Q_OBJECT
public:
    explicit CSortListCtrl(QWidget *parent = nullptr);

    // Appends columns from "title,width;title,width..." (a final ";" is
    // allowed; a width without digits is 0). Always succeeds here.
    bool DefineColumns(const QString &columnsText);

    // Appends a row with one text per column (missing texts are empty, extra
    // ones ignored), value 0 and, with check boxes on, unchecked. Returns its
    // index.
    int AddRow(const QStringList &texts);
    // Appends rows as AddRow does, laid out once for all of them.
    void AddRows(const QList<QStringList> &rows);
    void RemoveAllRows();

    // Orders all rows by the kept texts of one column (see compareListTexts).
    void SortRows(int column, bool ascending);

    // Column widths from the per-user settings of the running program, group
    // "ListCtrls", key: this list's control id.
    void LoadColumnWidths();

    int rowCount() const;
    QString rowText(int row, int column) const;
    void setShownText(int row, int column, const QString &text);
    quint32 rowValue(int row) const;
    void setRowValue(int row, quint32 value);

    void setCheckBoxes(bool on);
    bool isRowChecked(int row) const;
    void setRowChecked(int row, bool checked);

    CSortHeaderCtrl *sortHeader() const { return m_header; }
    int sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_sortAscending; }
    const QCollator &collator() const { return m_collator; }

private:
    QTreeWidgetItem *newRow(const QStringList &texts) const;

    CSortHeaderCtrl *m_header;
    QCollator m_collator;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    bool m_checkBoxes = false;
};
