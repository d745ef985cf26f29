#pragma once

#include <QDate>
#include <QSet>
#include <QWidget>

// A year as twelve small month grids, Monday first. Holidays and make-up
// workdays are marked in their colours; a click on a day says which.
class YearView : public QWidget
{
    Q_OBJECT
public:
    struct Words
    {
        QString monthTitle; // "%d月"
        QStringList weekdays; // Monday first
    };
    explicit YearView(Words words, QWidget *parent = nullptr);

    void setYear(int year);
    int year() const { return m_year; }
    void setMarks(QSet<QDate> holidays, QSet<QDate> workdays);
    void setSelected(QDate day);

    // Where the day is drawn; empty when it is not in the year shown.
    QRect dayRect(QDate day) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static const QColor kHolidayColour;
    static const QColor kWorkdayColour;

Q_SIGNALS:
    void dayClicked(QDate day);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QSize cell() const;
    QRect monthRect(int month) const;

    Words m_words;
    int m_year = QDate::currentDate().year();
    QSet<QDate> m_holidays;
    QSet<QDate> m_workdays;
    QDate m_selected;
};
