#pragma once

#include <QHeaderView>

// The header of the report list. Clicking a heading does nothing (the list is
// sorted only by its owner) and no sort indicator is drawn; its one task of
// its own is applying persisted column widths.
class CSortHeaderCtrl : public QHeaderView
{
    Q_OBJECT
public:
    explicit CSortHeaderCtrl(QWidget *parent = nullptr);

    // The persisted value: a 32-bit little-endian column count, then one
    // 32-bit little-endian width per column. A value that is empty, short, or
    // written for another number of columns changes nothing (false).
    bool applyColumnWidths(const QByteArray &value);
};
