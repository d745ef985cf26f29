#include "MessageBox.h"

#include <QGridLayout>
#include <QScreen>
#include <QSpacerItem>

namespace {

// Qt gives a box's title about 50 pixels beside its text, where a title bar
// also holds an icon and three buttons, often in a bold font.
int titleWidth(const QWidget *box, const QString &title)
{
    QFont bold = box->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // Icon, three buttons and the frame: about two line heights each.
    const int width = metrics.horizontalAdvance(title) + 9 * metrics.height();
    return qMin(width, box->screen()->availableGeometry().width() * 9 / 10);
}

} // namespace

QMessageBox::StandardButton ShowMessageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                           const QString &text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    // The box fixes its size from its layout's least width when shown.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(titleWidth(&box, title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return QMessageBox::StandardButton(box.exec());
}
