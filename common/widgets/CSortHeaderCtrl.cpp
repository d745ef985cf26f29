/*
 * Sets up a plain horizontal header and restores column widths from bytes, checking the count and
 * length before it resizes a section.
 */
#include "CSortHeaderCtrl.h"

#include <QtEndian>

CSortHeaderCtrl::CSortHeaderCtrl(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(false);
    setSortIndicatorShown(false);
    setStretchLastSection(false);
    setMinimumSectionSize(0); // the widths given are kept, however narrow
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool CSortHeaderCtrl::applyColumnWidths(const QByteArray &value)
{
    if (value.size() < 4)
        return false;
    const qint32 count = qFromLittleEndian<qint32>(value.constData());
    // Three columns need 4 + 4 * 3 = 16 bytes; further bytes are ignored.
    if (count != this->count() || value.size() < 4 + 4 * qint64(count))
        return false;
    for (int i = 0; i < count; ++i)
        resizeSection(i, qMax(0, qFromLittleEndian<qint32>(value.constData() + 4 + 4 * i)));
    return true;
}
