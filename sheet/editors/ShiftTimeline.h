#pragma once

#include "core/SheetRules.h"

#include <QWidget>

// A day of a shift on a time line: the check window, the shift, its breaks,
// hour marks, and where a night shift crosses midnight into the next day.
class ShiftTimeline : public QWidget
{
    Q_OBJECT
public:
    struct Words
    {
        QString window, shift, rest, nextDay;
    };
    ShiftTimeline(Words words, QWidget *parent = nullptr);

    void setShift(const Shift &shift);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Words m_words;
    Shift m_shift;
};
