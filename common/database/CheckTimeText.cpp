#include "CheckTimeText.h"

namespace {

// The form the import stores, read digit by digit: QDate's and QTime's
// parsers took a fifth of a year's report.
template <typename Char>
QDateTime plainCheckTime(const Char *text, qsizetype size)
{
    if (size != 19 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') || text[13] != ':'
        || text[16] != ':')
        return {};
    const auto number = [&](int at, int digits) {
        int value = 0;
        for (int i = at; i < at + digits; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (!date.isValid() || !QTime::isValid(hour, minute, second))
        return {};
    return QDateTime(date, QTime(hour, minute, second), Qt::UTC);
}

} // namespace

QDateTime CheckTimeFromText(QStringView text)
{
    if (const QDateTime plain = plainCheckTime(text.utf16(), text.size()); plain.isValid())
        return plain;
    if (text.size() < 19 || (text[10] != u' ' && text[10] != u'T'))
        return {};
    const QDate date = QDate::fromString(text.first(10), Qt::ISODate);
    const QTime time = QTime::fromString(text.sliced(11), Qt::ISODateWithMs);
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

QDateTime CheckTimeFromText(QByteArrayView utf8)
{
    if (const QDateTime plain = plainCheckTime(utf8.data(), utf8.size()); plain.isValid())
        return plain;
    return CheckTimeFromText(QString::fromUtf8(utf8));
}

QString CheckTimeText(const QDateTime &time)
{
    const QDate date = time.date();
    if (date.year() < 1 || date.year() > 9999)
        return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QTime clock = time.time();
    QString text(19, u' ');
    const auto put = [&](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = QChar(char16_t(u'0' + value % 10));
    };
    put(0, date.year(), 4);
    text[4] = u'-';
    put(5, date.month(), 2);
    text[7] = u'-';
    put(8, date.day(), 2);
    put(11, clock.hour(), 2);
    text[13] = u':';
    put(14, clock.minute(), 2);
    text[16] = u':';
    put(17, clock.second(), 2);
    return text;
}

QString CheckTimeUntilText(const QDateTime &until)
{
    return until.date().year() > 9999 ? QStringLiteral("9999-12-31 24:00:00") : CheckTimeText(until);
}

QString NotACheckTimeText(const QString &userid, const QString &text)
{
    return QStringLiteral("A clock record of employee %1 has the check time \"%2\", which is not a date and time; "
                          "the report stops there.")
        .arg(userid, text);
}
