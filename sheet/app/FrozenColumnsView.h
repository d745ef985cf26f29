#pragma once

#include <QTableView>

// A table whose first columns stay in place while the others scroll
// sideways: a second view over the same model and selection, laid over the
// first columns and scrolled up and down with the table. Keyboard focus
// stays in the table itself.
class FrozenColumnsView : public QTableView
{
public:
    FrozenColumnsView(int frozenColumns, QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    QTableView *frozenView() const { return m_frozen; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void showFrozenColumns();
    void placeFrozen();
    int frozenWidth() const;

    const int m_frozenColumns;
    QTableView *m_frozen;
};
