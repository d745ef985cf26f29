#pragma once

#include <QDate>
#include <QString>
#include <QTime>

class QDateEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QTimeEdit;
class QWidget;

// The controls the editors share, the same in each.

// Minutes. Its range is only what fits the box: the core says what a value
// may be, and names the field when it may not.
QSpinBox *NewMinutesBox(QWidget *parent);
QTimeEdit *NewTimeBox(QTime time, QWidget *parent);
QDateEdit *NewDateBox(QDate date, QWidget *parent);

// A list with its add and remove buttons under it, as a column of a layout.
struct ListColumn
{
    QVBoxLayout *layout;
    QPushButton *add;
    QPushButton *remove;
};
ListColumn NewListColumn(QWidget *list, const QString &addText, const QString &removeText, QWidget *parent);
