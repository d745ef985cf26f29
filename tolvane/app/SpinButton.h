#pragma once

#include <QWidget>

class QToolButton;

// The two arrows of an up-down control without a buddy: they step a 16-bit
// position within a 32-bit range and report every step.
class SpinButton : public QWidget
{
    Q_OBJECT

public:
    explicit SpinButton(QWidget *parent);

    void setRange(int minimum, int maximum);
    void setPosition(qint16 position);
    int position() const { return m_pos; }

    QToolButton *upArrow() const { return m_up; }
    QToolButton *downArrow() const { return m_down; }

Q_SIGNALS:
    void scrolled(int position); // the vertical scroll notification

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void step(int delta);

    int m_min = 0;
    int m_max = 100;
    qint16 m_pos = 0;
    QToolButton *m_up;
    QToolButton *m_down;
};
