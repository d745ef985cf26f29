#include "EditorControls.h"

#include <QDateEdit>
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
