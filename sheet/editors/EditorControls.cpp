#include "EditorControls.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>

QSpinBox *NewMinutesBox(QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setRange(0, 99999);
    return box;
}

QTimeEdit *NewTimeBox(QTime time, QWidget *parent)
{
    auto *box = new QTimeEdit(time, parent);
    box->setDisplayFormat(QStringLiteral("HH:mm"));
    return box;
}

QDateEdit *NewDateBox(QDate date, QWidget *parent)
{
    auto *box = new QDateEdit(date, parent);
    box->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    box->setCalendarPopup(true);
    return box;
}

ListColumn NewListColumn(QWidget *list, const QString &addText, const QString &removeText, QWidget *parent)
{
    ListColumn column{new QVBoxLayout, new QPushButton(addText, parent), new QPushButton(removeText, parent)};
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(column.add);
    buttons->addWidget(column.remove);
    column.layout->addWidget(list);
    column.layout->addLayout(buttons);
    return column;
}
