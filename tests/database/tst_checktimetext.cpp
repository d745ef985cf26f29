#include "database/CheckTimeText.h"

#include <QTest>

// The check times the embedded engine stores as text, read digit by digit or,
// in a form other than the import's, by Qt's parser; both readings agree.
class TestCheckTimeText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsStoredTexts_data();
    void readsStoredTexts();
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
    row("2024-03-01 8:00:00", "");
    row("2024-03-01 late", "");
    row("2024-03-01 ０8:00:00", "");
    row("", "");
}

void TestCheckTimeText::readsStoredTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, time);

    for (const QDateTime &read : {CheckTimeFromText(QStringView(text)), CheckTimeFromText(QByteArrayView(text.toUtf8()))}) {
        QCOMPARE(read.isValid() ? read.toString(Qt::ISODateWithMs) : QString(), time);
        if (read.isValid())
            QCOMPARE(read.timeSpec(), Qt::UTC);
    }
}

QTEST_GUILESS_MAIN(TestCheckTimeText)
#include "tst_checktimetext.moc"
