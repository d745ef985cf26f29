/*
 * Loads a version 1 dump into a fresh database, opens it through SheetStore, which brings the
 * tables up to date, and compares what the store then returns with the dump's known contents. The
 * steps depend on their order: the raw connection is closed before the store opens its own, and
 * the stored entries are read before new ones are added. Later checks of ids and of the lock log
 * count on exactly the dump's rows plus the writes made here. The directory and the PostgreSQL
 * cluster serve the whole run, while a data row gets its own database.
 */
#include "PostgresCluster.h"
#include "TestDatabase.h"

#include "core/RulesHistory.h"
#include "core/SheetStore.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The sheet's tables as the first version of the program left them
// (tests/data/sheet-schema/version1.sql, a dump of what kvq entered) are
// brought up to this version on each engine, step by step, keeping every
// entry, lock and locked day with its id and who and when, and numbering on
// from there; a withdrawal after it keeps its reason.
class TestSheetSchema : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void upgradeKeepsWhatWasStored_data();
    void upgradeKeepsWhatWasStored();

private:
    QTemporaryDir m_dir;
    PostgresCluster m_postgres;
};

namespace {

// Given as the time of the writes below, so that no result hangs on the clock.
const QDateTime kNow(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC);


// Runs the dump one statement at a time, since SQLite's driver takes a single statement per exec.
// The cut is at a semicolon that ends a line, so the dump must not have one there inside a quoted
// text. Stops at the first statement that fails and leaves the earlier ones in place.
bool load(QSqlDatabase db, const QString &file)
{
    QFile dump(file);
    if (!dump.open(QIODevice::ReadOnly))
        return false;
    QString text;
    for (const QString &line : QString::fromUtf8(dump.readAll()).split(u'\n')) {
        // Comment lines go before the cut, or a semicolon at the end of one would split there.
        // Just lines that begin with the dashes are dropped; the others get back the line break
        // that split took, which the separator below needs.
        if (!line.startsWith(u"--"))
            text += line + u'\n';
    }
    QSqlQuery query(db);
    for (const QString &statement : text.split(QStringLiteral(";\n"), Qt::SkipEmptyParts)) {
        // SkipEmptyParts does not drop a part made of line breaks: a dump "x;" plus a line break
        // is rebuilt with two of them and splits into "x" and a lone break, which must not be sent
        // as a statement.
        if (!statement.trimmed().isEmpty() && !query.exec(statement)) {
            qWarning("%s: %s", qPrintable(statement.left(80)), qPrintable(query.lastError().text()));
            return false;
        }
    }
    return true;
}

// Puts an entry's id, user, time and role into one text, so that a single compare covers them and
// a mismatch shows them together. An entry still standing, with no role, ends in two empty fields:
// "2 ann 2024-03-06 10:00 ||".
QString who(const SheetStore::Entry &entry)
{
    // The id goes in first by itself, then the other texts in one call, which does not look for
    // place markers inside the texts it has just put in.
    return QStringLiteral("%1 %2 %3 %4|%5|%6")
        .arg(entry.id)
        .arg(entry.enteredBy, entry.enteredAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")), entry.enteredRole,
             entry.withdrawnBy, entry.withdrawnBy.isEmpty() ? QString() : entry.withdrawnAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

} // namespace

// Qt Test runs this once before the data rows; if it fails, the test is not run.
void TestSheetSchema::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QString error;
    QVERIFY2(m_postgres.start(&error), qPrintable(error));
}

void TestSheetSchema::upgradeKeepsWhatWasStored_data()
{
    AddEngineRows();
}

void TestSheetSchema::upgradeKeepsWhatWasStored()
{
    QFETCH(QString, engine);
    // Static, because the function is entered anew for every data row: the databases become
    // upgrade1, upgrade2 and so on and do not meet in the shared directory or cluster.
    static int made = 0;
    const auto created = CreateTestDatabase(engine, m_postgres, m_dir.path(), QStringLiteral("upgrade%1").arg(++made));
    QVERIFY(created);
    TestDatabase &fixture = *created;
    QVERIFY(load(fixture.raw(), QStringLiteral(KVQ_SHEET_SCHEMA_DATA "/version1.sql")));
    // The load's connection is given up before the tables are altered through another one; raw()
    // is asked again further down for the direct queries.
    fixture.closeRaw();

    DatabaseError error;
    const auto db = AttendanceDatabase::open(fixture.connectionString(), &error);
    QVERIFY2(db, qPrintable(error.text));
    SheetStore store(*db);
    QVERIFY2(store.open(&error), qPrintable(error.text));

    // The one row of rules becomes the first version, with who stored it and when.
    QList<RulesVersion> rulesVersions;
    QVERIFY2(RulesHistory(*db).list(&rulesVersions, &error), qPrintable(error.text));
    QCOMPARE(rulesVersions.size(), 1);
    QCOMPARE(rulesVersions[0].storedBy, QStringLiteral("ann"));
    QCOMPARE(rulesVersions[0].storedAt, QDateTime(QDate(2024, 3, 1), QTime(8, 30), Qt::UTC));
    std::optional<SheetRules> rules;
    QVERIFY2(store.loadRules(&rules, &error), qPrintable(error.text));
    // Having no rules stored is not an error to loadRules, so the optional is checked apart from
    // the call's success.
    QVERIFY(rules && rules->shifts.size() == 1 && rules->leave.size() == 1);

    QList<SheetStore::Correction> corrections;
    // An empty employee asks for everybody's entries.
    QVERIFY2(store.listCorrections(QString(), &corrections, &error), qPrintable(error.text));
    QCOMPARE(corrections.size(), 2);
    QCOMPARE(who(corrections[0]), QStringLiteral("1 ann 2024-03-06 10:00 |bob|2024-03-07 11:00"));
    QCOMPARE(who(corrections[1]), QStringLiteral("2 ann 2024-03-06 10:00 ||"));
    QCOMPARE(corrections[0].reason, QStringLiteral("忘记打卡"));
    QCOMPARE(corrections[0].withdrawnReason, QString()); // withdrawn before reasons were kept
    QList<SheetStore::Leave> leave;
    QVERIFY2(store.listLeave(QString(), &leave, &error), qPrintable(error.text));
    QCOMPARE(leave.size(), 2);
    QCOMPARE(who(leave[1]), QStringLiteral("2 ann 2024-03-06 10:00 |bob|2024-03-07 11:00"));
    QCOMPARE(leave[1].leave.kind, QStringLiteral("病假"));

    // lockState gives a month's latest event, not just a yes or no: February ends with bob's
    // unlocking, March with carol's lock.
    std::optional<SheetStore::LockEvent> february, march;
    QVERIFY2(store.lockState(QStringLiteral("2024-02"), &february, &error), qPrintable(error.text));
    QVERIFY2(store.lockState(QStringLiteral("2024-03"), &march, &error), qPrintable(error.text));
    QVERIFY(february && !february->locked && february->by == u"bob" && february->reason == u"oops");
    QVERIFY(march && march->locked && march->by == u"carol" && march->reason == u"payroll");
    QCOMPARE(march->at, QDateTime(QDate(2024, 4, 2), QTime(9, 30), Qt::UTC));
    QList<QJsonObject> days;
    std::optional<qint64> checks;
    QVERIFY2(store.lockedDays(QStringLiteral("2024-03"), QStringLiteral("7"), &days, &error), qPrintable(error.text));
    QVERIFY2(store.lockedChecks(QStringLiteral("2024-03"), QStringLiteral("7"), &checks, &error), qPrintable(error.text));
    QCOMPARE(days.size(), 3);
    QCOMPARE(checks, std::optional<qint64>(2));

    // The lock still holds, and the engine numbers on past the stored ids.
    qint64 id = 0;
    std::optional<SheetStore::LockRefusal> refused;
    // A refusal is not a failure: the call returns true with an empty error, and the refusal
    // carries the lock that stands in the way.
    QVERIFY2(store.addCorrection(QStringLiteral("7"), QDateTime(QDate(2024, 3, 8), QTime(9, 0), Qt::UTC), QStringLiteral("late"),
                                 QStringLiteral("dan"), kNow, &id, &refused, &error),
             qPrintable(error.text));
    QVERIFY(refused && refused->standing->by == u"carol");
    QVERIFY2(store.addCorrection(QStringLiteral("7"), QDateTime(QDate(2024, 4, 8), QTime(9, 0), Qt::UTC), QStringLiteral("april"),
                                 QStringLiteral("dan"), kNow, &id, &refused, &error),
             qPrintable(error.text));
    QVERIFY(!refused);
    // The dump holds corrections 1 and 2 and the refused one took no number, so this one is 3.
    QCOMPARE(id, 3);
    // A withdrawal keeps its reason in the upgraded tables.
    SheetStore::Withdrawal withdrawal;
    QVERIFY2(store.withdraw(SheetStore::Kind::Correction, id, QStringLiteral("typo"), QStringLiteral("dan"), kNow, &withdrawal,
                            &refused, &error),
             qPrintable(error.text));
    QCOMPARE(withdrawal, SheetStore::Withdrawal::Done);
    QVERIFY2(store.listCorrections(QString(), &corrections, &error), qPrintable(error.text));
    // value() gives an empty Correction if the third is missing, so the compare fails instead of
    // reading past the end.
    QCOMPARE(corrections.value(2).withdrawnReason, QStringLiteral("typo"));
    QVERIFY2(store.addLeave(LeaveEntry{QStringLiteral("7"), QDate(2024, 5, 6), QDate(2024, 5, 6), QStringLiteral("事假"), std::nullopt},
                            QStringLiteral("dan"), kNow, &id, &refused, &error),
             qPrintable(error.text));
    QCOMPARE(id, 3);
    QVERIFY2(store.unlock(QStringLiteral("2024-03"), QStringLiteral("again"), QStringLiteral("dan"), kNow, &refused, &error),
             qPrintable(error.text));
    QVERIFY(!refused);
    // The roster, new in version 4, numbers its entries from 1.
    QVERIFY2(store.setRoster(QStringLiteral("7"), QDate(2024, 5, 6), QStringLiteral("夜班"), QStringLiteral("dan"), kNow, &id,
                             &refused, &error),
             qPrintable(error.text));
    QVERIFY(!refused);
    // Still 3 from the leave before the call, so a 1 shows that the roster counts apart from the
    // other entries.
    QCOMPARE(id, 1);
    // So does approved overtime, new in version 5; leave gains its hours' columns, empty.
    QVERIFY2(store.approveOvertime(QStringLiteral("7"), QDate(2024, 5, 6), 60, QStringLiteral("盘点"), QStringLiteral("dan"), kNow,
                                   &id, &refused, &error),
             qPrintable(error.text));
    QVERIFY(!refused);
    QCOMPARE(id, 1);
    {
        // The block ends the query, and with it its hold on the table, before the store is opened
        // again.
        QSqlQuery hours(fixture.raw());
        QVERIFY(hours.exec(QStringLiteral("SELECT COUNT(*) FROM SheetLeave WHERE FromTime IS NULL AND ToTime IS NULL")));
        QVERIFY(hours.next());
        // Two entries from the dump, the withdrawn one included, and the whole day added above.
        QCOMPARE(hours.value(0).toInt(), 3);
    }

    // Opened again, the tables are taken as they are; the log of versions
    // keeps both.
    SheetStore again(*db);
    QVERIFY2(again.open(&error), qPrintable(error.text));
    QSqlQuery query(fixture.raw());
    QVERIFY(query.exec(QStringLiteral("SELECT Version FROM SheetSchema ORDER BY Version")));
    QStringList versions;
    while (query.next())
        versions += query.value(0).toString();
    QCOMPARE(versions, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                    QStringLiteral("5")}));
    // Three events came with the dump and the fourth is dan's unlocking above. Locked is compared
    // as text, so every engine must give 1 and 0, not true and false.
    QVERIFY(query.exec(QStringLiteral("SELECT Id, Locked, ByUser FROM SheetLockLog ORDER BY Id")));
    QStringList log;
    while (query.next())
        log += QStringLiteral("%1 %2 %3").arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString());
    QCOMPARE(log, (QStringList{QStringLiteral("1 1 ann"), QStringLiteral("2 0 bob"), QStringLiteral("3 1 carol"),
                               QStringLiteral("4 0 dan")}));
}

// Needs no display, as it starts a QCoreApplication. The include after it brings in moc's output,
// needed because the Q_OBJECT class stands in a .cpp file.
QTEST_GUILESS_MAIN(TestSheetSchema)
#include "tst_sheetschema.moc"
