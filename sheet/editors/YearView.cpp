#include "YearView.h"

#include "text/MessageFormat.h"

#include <QMouseEvent>
#include <QPainter>

const QColor YearView::kHolidayColour(0xf4, 0xc7, 0xc3);
const QColor YearView::kWorkdayColour(0xc9, 0xda, 0xf8);

namespace {

constexpr int kColumns = 4; // months side by side
constexpr int kGap = 12;
// A month's title, its weekday line and six weeks.
constexpr int kMonthLines = 8;

} // namespace

YearView::YearView(Words words, QWidget *parent)
    : QWidget(parent)
    , m_words(std::move(words))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void YearView::setYear(int year)
{
    m_year = year;
    update();
}

void YearView::setMarks(QSet<QDate> holidays, QSet<QDate> workdays)
{
    m_holidays = std::move(holidays);
    m_workdays = std::move(workdays);
    update();
}

void YearView::setSelected(QDate day)
{
    m_selected = day;
    update();
}

QSize YearView::cell() const
{
    const QFontMetrics metrics = fontMetrics();
    return {std::max(metrics.horizontalAdvance(QStringLiteral("00")), metrics.horizontalAdvance(u'日')) + 10,
            metrics.height() + 6};
}

QRect YearView::monthRect(int month) const
{
    const QSize size(cell().width() * 7, cell().height() * kMonthLines);
    const int column = (month - 1) % kColumns;
    const int row = (month - 1) / kColumns;
    return {kGap + column * (size.width() + kGap), kGap + row * (size.height() + kGap), size.width(), size.height()};
}

QRect YearView::dayRect(QDate day) const
{
    if (day.year() != m_year)
        return {};
    const QDate first(m_year, day.month(), 1);
    const int index = first.dayOfWeek() - 1 + day.day() - 1;
    const QRect month = monthRect(day.month());
    return {month.left() + (index % 7) * cell().width(), month.top() + (2 + index / 7) * cell().height(), cell().width(),
            cell().height()};
}

QSize YearView::sizeHint() const
{
    const QRect last = monthRect(12);
    return {last.right() + kGap + 1, last.bottom() + kGap + 1};
}

QSize YearView::minimumSizeHint() const
{
    return sizeHint();
}

void YearView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QColor text = palette().text().color();
    const QColor weekend(0xb0, 0x30, 0x30);
    for (int month = 1; month <= 12; ++month) {
        const QRect area = monthRect(month);
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(text);
        painter.drawText(QRect(area.left(), area.top(), area.width(), cell().height()), Qt::AlignCenter,
                         MessageFormat::format(m_words.monthTitle, {month}));
        painter.setFont(font());
        for (int day = 0; day < 7; ++day) {
            painter.setPen(day >= 5 ? weekend : text);
            painter.drawText(QRect(area.left() + day * cell().width(), area.top() + cell().height(), cell().width(),
                                   cell().height()),
                             Qt::AlignCenter, m_words.weekdays.value(day));
        }
        const QDate first(m_year, month, 1);
        for (QDate day = first; day.month() == month && day.year() == m_year; day = day.addDays(1)) {
            const QRect box = dayRect(day).adjusted(1, 1, -1, -1);
            if (m_holidays.contains(day))
                painter.fillRect(box, kHolidayColour);
            else if (m_workdays.contains(day))
                painter.fillRect(box, kWorkdayColour);
            if (day == m_selected) {
                painter.setPen(QPen(palette().highlight().color(), 2));
                painter.drawRect(box.adjusted(1, 1, -1, -1));
            }
            painter.setPen(day.dayOfWeek() >= 6 ? weekend : text);
            painter.drawText(box, Qt::AlignCenter, QString::number(day.day()));
        }
    }
}

void YearView::mousePressEvent(QMouseEvent *event)
{
    for (int month = 1; month <= 12; ++month) {
        if (!monthRect(month).contains(event->position().toPoint()))
            continue;
        for (QDate day(m_year, month, 1); day.month() == month; day = day.addDays(1)) {
            if (dayRect(day).contains(event->position().toPoint())) {
                Q_EMIT dayClicked(day);
                return;
            }
        }
    }
}
