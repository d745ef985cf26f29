#pragma once

#include <QDate>
#include <QTime>

class QDateEdit;
class QSpinBox;
class QTimeEdit;
class QWidget;

// The controls the editors share, the same in each.

// Minutes. Its range is only what fits the box: the core says what a value
// may be, and names the field when it may not.
QSpinBox *NewMinutesBox(QWidget *parent);
QTimeEdit *NewTimeBox(QTime time, QWidget *parent);
QDateEdit *NewDateBox(QDate date, QWidget *parent);
