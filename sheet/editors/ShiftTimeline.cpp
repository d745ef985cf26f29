#include "ShiftTimeline.h"

#include "core/DayCalculation.h"

#include <QPainter>

#include <cmath>

namespace {

const QColor kWindowColour(0xd6, 0xe9, 0xf8);
const QColor kShiftColour(0x3b, 0x7d, 0xd8);
const QColor kBreakColour(0xf2, 0xb1, 0x34);

} // namespace

ShiftTimeline::ShiftTimeline(Words words, QWidget *parent)
    : QWidget(parent)
    , m_words(std::move(words))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ShiftTimeline::setShift(const Shift &shift)
{
    m_shift = shift;
    update();
}

QSize ShiftTimeline::sizeHint() const
{
    return {560, minimumSizeHint().height()};
}

QSize ShiftTimeline::minimumSizeHint() const
{
    return {320, fontMetrics().height() * 5 + 16};
}

void ShiftTimeline::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (!m_shift.start.isValid() || !m_shift.end.isValid())
        return;
    // The instance of a day; its times as minutes from that day's midnight.
    const QDate day(2000, 1, 3);
    const QDateTime midnight(day, QTime(0, 0));
    const ShiftInstance instance = ShiftInstanceOn(m_shift, day);
    const auto minutes = [&midnight](const QDateTime &time) { return midnight.secsTo(time) / 60.0; };
    const double first = std::floor(minutes(instance.windowStart) / 60) * 60;
    const double last = std::max(std::ceil(minutes(instance.windowEnd) / 60) * 60, first + 60);

    const QFontMetrics metrics = fontMetrics();
    const int line = metrics.height();
    const int left = 8 + metrics.horizontalAdvance(QStringLiteral("00")) / 2;
    const int right = width() - left;
    const auto x = [&](double minute) { return left + (right - left) * (minute - first) / (last - first); };
    const int barTop = line + 6;
    const int barHeight = line + 4;

    const auto bar = [&](double from, double to, const QColor &colour, int inset) {
        painter.fillRect(QRectF(x(from), barTop + inset, x(to) - x(from), barHeight - 2 * inset), colour);
    };
    bar(minutes(instance.windowStart), minutes(instance.windowEnd), kWindowColour, 0);
    bar(minutes(instance.start), minutes(instance.end), kShiftColour, 3);
    for (const auto &[start, end] : ShiftBreaksOn(m_shift, day))
        bar(minutes(start), minutes(end), kBreakColour, 3);

    // Hour marks, every hour or fewer when they would crowd.
    painter.setPen(palette().text().color());
    const int hours = int((last - first) / 60);
    const int step = std::max(1, int(std::ceil(hours * metrics.horizontalAdvance(QStringLiteral("000")) / double(right - left))));
    const int axis = barTop + barHeight + 2;
    for (int hour = 0; hour <= hours; ++hour) {
        const double minute = first + hour * 60;
        const int at = int(x(minute));
        const bool midnightMark = std::fmod(minute, 24 * 60) == 0;
        painter.drawLine(at, axis, at, axis + (midnightMark ? 8 : 4));
        if (hour % step == 0) {
            const int clock = (int(minute / 60) % 24 + 24) % 24;
            const QString label = QStringLiteral("%1").arg(clock, 2, 10, QLatin1Char('0'));
            painter.drawText(QRectF(at - 20, axis + 6, 40, line), Qt::AlignHCenter | Qt::AlignTop, label);
        }
        if (midnightMark && minute > 0) {
            QPen dashed(palette().text().color(), 1, Qt::DashLine);
            painter.setPen(dashed);
            painter.drawLine(at, barTop - 4, at, axis);
            painter.setPen(palette().text().color());
            painter.drawText(QRectF(at + 3, 2, right - at, line), Qt::AlignLeft | Qt::AlignTop, m_words.nextDay);
        }
    }

    // The legend under the marks.
    int legendX = left;
    const int legendY = axis + 6 + line + 4;
    for (const auto &[colour, word] : {std::pair{kWindowColour, m_words.window}, std::pair{kShiftColour, m_words.shift},
                                       std::pair{kBreakColour, m_words.rest}}) {
        painter.fillRect(QRect(legendX, legendY + 2, line - 4, line - 4), colour);
        legendX += line;
        painter.drawText(QRect(legendX, legendY, metrics.horizontalAdvance(word) + 2, line), Qt::AlignLeft | Qt::AlignVCenter, word);
        legendX += metrics.horizontalAdvance(word) + line;
    }
}
