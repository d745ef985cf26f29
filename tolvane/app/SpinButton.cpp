/*
 * Turns clicks on two stacked arrows into steps of one position. Both arrows go through step(),
 * which clamps, stores and then emits scrolled(), while setRange() and setPosition() just store
 * and emit nothing.
 */
#include "SpinButton.h"

#include <QToolButton>

SpinButton::SpinButton(QWidget *parent)
    : QWidget(parent)
    , m_up(new QToolButton(this))
    , m_down(new QToolButton(this))
{
    for (QToolButton *arrow : {m_up, m_down}) {
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, [this] { step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1); });
}

void SpinButton::setRange(int minimum, int maximum)
{
    m_min = minimum;
    m_max = maximum;
}

void SpinButton::setPosition(qint16 position)
{
    m_pos = position;
}

void SpinButton::step(int delta)
{
    const int next = qBound(m_min, m_pos + delta, m_max);
    // At the maximum an up click changes nothing, so no signal goes out.
    if (next == m_pos)
        return;
    m_pos = qint16(next);
    Q_EMIT scrolled(m_pos);
}

void SpinButton::resizeEvent(QResizeEvent *)
{
    const int upper = height() / 2;
    m_up->setGeometry(0, 0, width(), upper);
    // The lower arrow takes an odd pixel: height 25 gives 12 and 13.
    m_down->setGeometry(0, upper, width(), height() - upper);
}
