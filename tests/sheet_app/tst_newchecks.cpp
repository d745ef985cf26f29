#include "AttendanceFixture.h"

#include <QLabel>
#include <QTest>

// Checks imported while 考勤统计 is open: the window sees them within
// seconds and offers to compute again; on a locked month it names the
// employees and the days they belong to by the rules.
class TestNewChecks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.dir.isValid()); }
    void noticeOffersToRecompute();
    void lockedMonthNamesTheDays();

private:
    AttendanceFixture m_fixture;
};

void TestNewChecks::noticeOffersToRecompute()
{
    const auto db = m_fixture.database({{QStringLiteral("7"), 1}});
    QVERIFY(db);
    const QDate day(2024, 3, 13);
    QVERIFY(AttendanceFixture::addCheck(*db, QStringLiteral("7"), QDateTime(day, QTime(8, 55), Qt::UTC), QStringLiteral("I")));
    const auto shown = m_fixture.window(*db, day, 100);
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    auto *notice = shown->findChild<QLabel *>(QStringLiteral("newChecksNotice"));
    QTest::qWait(400); // a few looks that see nothing new
    QVERIFY(notice->isHidden());

    // An import (another program, another connection) adds the day's out.
    QVERIFY(AttendanceFixture::addCheck(*db, QStringLiteral("7"), QDateTime(day, QTime(18, 5), Qt::UTC), QStringLiteral("O")));
    QTRY_VERIFY_WITH_TIMEOUT(!notice->isHidden(), 5000);
    QVERIFY2(notice->text().contains(QStringLiteral("现在有2条,表中算的是1条")), qPrintable(notice->text()));
    QCOMPARE(AttendanceFixture::statusOf(*shown, QStringLiteral("7"), day), QStringLiteral("missing-out"));
    Q_EMIT notice->linkActivated(QStringLiteral("recompute"));
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QVERIFY(notice->isHidden());
    QCOMPARE(AttendanceFixture::statusOf(*shown, QStringLiteral("7"), day), QStringLiteral("present"));
    QTest::qWait(400);
    QVERIFY(notice->isHidden());
}

void TestNewChecks::lockedMonthNamesTheDays()
{
    // 15 works the night shift: a check at 06:02 on 1 April is the end of 31 March's night.
    const auto db = m_fixture.database({{QStringLiteral("7"), 1}, {QStringLiteral("15"), 2}});
    QVERIFY(db);
    const auto shown = m_fixture.window(*db, QDate(2024, 3, 1), 100);
    QVERIFY(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    m_fixture.answer = QStringLiteral("已交工资核算");
    shown->OnLock();
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy() && shown->isLocked(), 20000);
    auto *banner = shown->findChild<QLabel *>(QStringLiteral("lockBanner"));
    QVERIFY2(banner->text().contains(QStringLiteral("没有新导入")), qPrintable(banner->text()));

    QVERIFY(AttendanceFixture::addCheck(*db, QStringLiteral("15"), QDateTime(QDate(2024, 4, 1), QTime(6, 2), Qt::UTC),
                                        QStringLiteral("O")));
    QVERIFY(AttendanceFixture::addCheck(*db, QStringLiteral("7"), QDateTime(QDate(2024, 3, 13), QTime(8, 55), Qt::UTC),
                                        QStringLiteral("I")));
    QTRY_VERIFY_WITH_TIMEOUT(shown->lateCheckDays().size() == 2, 5000);
    QVERIFY2(banner->text().contains(QStringLiteral("15 员工15 2024-03-31(1条)")), qPrintable(banner->text()));
    QVERIFY2(banner->text().contains(QStringLiteral("7 员工7 2024-03-13(1条)")), qPrintable(banner->text()));
    QVERIFY2(banner->text().contains(QStringLiteral("又导入了2条")), qPrintable(banner->text()));
    // The locked days stay as stored; no offer to compute them again.
    QVERIFY(shown->findChild<QLabel *>(QStringLiteral("newChecksNotice"))->isHidden());
    QCOMPARE(AttendanceFixture::statusOf(*shown, QStringLiteral("7"), QDate(2024, 3, 13)), QStringLiteral("absent"));
    // Opened again, the locked month names them at once.
    shown->OnReload();
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 20000);
    QCOMPARE(shown->lateCheckDays().size(), 2);
}

QTEST_MAIN(TestNewChecks)
#include "tst_newchecks.moc"
