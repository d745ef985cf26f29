#pragma once

#include <QLayout>
#include <QList>

// Lays its widgets out in lines like words in a paragraph: as many on a line
// as fit, the rest on the next. What the legend under the grid is, so that a
// narrow window cuts none of its entries off.
class FlowLayout : public QLayout
{
public:
    explicit FlowLayout(QWidget *parent, int spacing);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in rect (only measures when not placing); the height used.
    int lay(const QRect &rect, bool place) const;

    QList<QLayoutItem *> m_items;
    const int m_spacing;
};
