/*
 * Checks the conversion between a stored check time text and a QDateTime in UTC, in both
 * directions. Each text to be read goes through the UTF-16 and the UTF-8 overload, which have to
 * agree, and each text written is read back. An empty expected time marks a text that has to give
 * an invalid QDateTime.
 */
#include "database/CheckTimeText.h"

#include <QTest>

// The check times the embedded engine stores as text: read digit by digit or,
// in a form other than the import's, by Qt's parser, and written digit by digit.
class TestCheckTimeText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsStoredTexts_data();
    void readsStoredTexts();
    void writesStoredTexts_data();
    void writesStoredTexts();
};

void TestCheckTimeText::readsStoredTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("time"); // ISO with milliseconds in UTC; empty: no time

    const auto row = [](const char *text, const char *time) {
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromLatin1(time);
    };
    row("2024-03-01 08:00:05", "2024-03-01T08:00:05.000Z");
    row("2024-02-29 23:59:59", "2024-02-29T23:59:59.000Z");
    row("2024-03-31 02:30:00", "2024-03-31T02:30:00.000Z"); // an hour summer time skips in Europe
    row("2024-03-01T08:00:05", "2024-03-01T08:00:05.000Z");
    row("2024-03-01 08:00:05.250", "2024-03-01T08:00:05.250Z");
    row("2023-02-29 08:00:00", "");
    row("2024-13-01 08:00:00", "");
    row("2024-03-01 08:60:00", "");
    // The hour needs both digits; 8 for 08 is refused, although the time itself would be a valid
    // one.
    row("2024-03-01 8:00:00", "");
    row("2024-03-01 late", "");
    // The hour starts with a full-width zero, a digit to Unicode but not the ASCII one the stored
    // form uses, so the text is refused.
    row("2024-03-01 ０8:00:00", "");
    row("", "");
}

void TestCheckTimeText::readsStoredTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, time);

    for (const QDateTime &read : {CheckTimeFromText(QStringView(text)), CheckTimeFromText(QByteArrayView(text.toUtf8()))}) {
        // An invalid time becomes an empty string, which equals the "" of the refused rows.
        QCOMPARE(read.isValid() ? read.toString(Qt::ISODateWithMs) : QString(), time);
        if (read.isValid())
            QCOMPARE(read.timeSpec(), Qt::UTC);
    }
}

void TestCheckTimeText::writesStoredTexts_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QDateTime(QDate(2024, 3, 1), QTime(8, 0, 5), Qt::UTC) << QStringLiteral("2024-03-01 08:00:05");
    QTest::newRow("last second of a year") << QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC)
                                           << QStringLiteral("1999-12-31 23:59:59");
    QTest::newRow("short year") << QDateTime(QDate(806, 7, 9), QTime(1, 2, 3), Qt::UTC) << QStringLiteral("0806-07-09 01:02:03");
    QTest::newRow("milliseconds dropped") << QDateTime(QDate(2024, 3, 1), QTime(8, 0, 5, 999), Qt::UTC)
                                          << QStringLiteral("2024-03-01 08:00:05");
}

void TestCheckTimeText::writesStoredTexts()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    QCOMPARE(CheckTimeText(time), text);
    // The text holds whole seconds, so the milliseconds come off before the comparison:
    // 08:00:05.999 is written as 08:00:05 and has to come back as 08:00:05.000.
    QCOMPARE(CheckTimeFromText(QStringView(text)), time.addMSecs(-time.time().msec()));
}

QTEST_GUILESS_MAIN(TestCheckTimeText)
#include "tst_checktimetext.moc"
