#pragma once

// The probes' measure of a window's responsiveness: a 5 ms timer on the
// event loop notes how late each of its ticks comes; the longest lateness
// is the loop's longest stall.

#include <QElapsedTimer>
#include <QTimer>

class StallMeter
{
public:
    StallMeter()
    {
        m_ticks.setInterval(kTickMs);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            const qint64 now = m_clock.elapsed();
            const qint64 gap = now - m_last - kTickMs;
            if (m_firstApart) {
                m_first = gap;
                m_firstApart = false;
            } else {
                m_longest = qMax(m_longest, gap);
            }
            m_last = now;
        });
    }

    // Counts from now on; with FIRSTAPART the first tick's lateness (the
    // window's first frame, say) is kept apart as firstGap().
    void start(bool firstApart = false)
    {
        m_clock.start();
        m_last = 0;
        m_longest = 0;
        m_first = 0;
        m_firstApart = firstApart;
        m_ticks.start();
    }
    // The longest stall forgotten; counts on from now, every tick.
    void restart()
    {
        m_last = m_clock.elapsed();
        m_longest = 0;
        m_firstApart = false;
    }
    void stop() { m_ticks.stop(); }

    qint64 longest() const { return m_longest; }
    qint64 firstGap() const { return qMax(m_first, qint64(0)); }

private:
    static constexpr int kTickMs = 5;
    QTimer m_ticks;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_first = 0;
    bool m_firstApart = false;
};
