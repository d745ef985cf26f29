#include "SheetCases.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The real kvq program's sheet commands on SQLite databases of the test's own.
class TestKvqSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tableOfCases_data();
    void tableOfCases();
    void rulesWithErrorsAreRefusedWithEveryPath();
    void rulesExportReadsBack();
    void lockedMonthWithALateImport();
    void monthIsTheRulesPayPeriod();
    void daysExportedAndLockedBeforePlansStayUnchanged();
    void teamNightOwnsTheLockedMonthsMorning();
    void withdrawnEntriesStayListed();
    void rosterSetAndClear();
    void rosterShowAndImport();
    void rosterFileWithProblemsIsRefusedWhole();
    void csvHasChineseTitles();
    void usageErrors_data();
    void usageErrors();
    void lastDaysOf9999();
    void dayIsExplainedInTheLocale();
    void overtimeApprovalsChangeTheDay();
    void rulesProblemsInTheLocale();
    void namesFromTheRulesAreEscaped();

private:
    struct Run
    {
        int status;
        QByteArray out;
        QString err;
    };
    Run kvq(const QStringList &arguments, const QString &connection = QString(), const QString &locale = QStringLiteral("C"));
    // A new database with the table's rules and the employee.
    std::unique_ptr<TestDatabase> database(const QString &employee, int department, const QString &rules = QString());
    bool addCheck(TestDatabase &database, const QString &employee, const QString &time, const QString &type);

    QTemporaryDir m_dir;
    QString m_rules;
    int m_databases = 0;
};

void TestKvqSheet::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(KVQ_BIN_DIR "/kvq")));
    QVERIFY(m_dir.isValid());
    m_rules = SheetCases::dataPath(SheetCases::table().value(QStringLiteral("rules")).toString());
}

TestKvqSheet::Run TestKvqSheet::kvq(const QStringList &arguments, const QString &connection, const QString &locale)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(variable));
    env.insert(QStringLiteral("LANG"), locale);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"),
                  arguments + (connection.isEmpty() ? QStringList() : QStringList{QStringLiteral("--db"), connection}));
    process.waitForFinished(60000);
    return {process.exitCode(), process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

std::unique_ptr<TestDatabase> TestKvqSheet::database(const QString &employee, int department, const QString &rules)
{
    auto db = std::make_unique<TestDatabase>();
    QString error;
    if (!db->createSqlite(m_dir.filePath(QStringLiteral("sheet%1.db").arg(++m_databases)), &error)
        || !db->exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('%1', '张三', '', 0, %2)")
                         .arg(employee).arg(department))) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    db->closeRaw();
    const Run imported = kvq({QStringLiteral("rules"), QStringLiteral("import"), rules.isEmpty() ? m_rules : rules},
                             db->connectionString());
    if (imported.status != 0) {
        qWarning("%s", qPrintable(imported.err));
        return nullptr;
    }
    return db;
}

bool TestKvqSheet::addCheck(TestDatabase &database, const QString &employee, const QString &time, const QString &type)
{
    QSqlQuery query(database.raw());
    query.prepare(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES (?, ?, ?)"));
    query.addBindValue(employee);
    query.addBindValue(time);
    query.addBindValue(type);
    const bool added = query.exec();
    database.closeRaw();
    return added;
}

void TestKvqSheet::tableOfCases_data()
{
    QTest::addColumn<QJsonObject>("sheetCase");
    for (const QJsonValue &value : SheetCases::table().value(QStringLiteral("cases")).toArray())
        QTest::newRow(qPrintable(value[QStringLiteral("name")].toString())) << value.toObject();
}

void TestKvqSheet::tableOfCases()
{
    QFETCH(QJsonObject, sheetCase);
    const QString employee = sheetCase.value(QStringLiteral("employee")).toString();
    const auto db = database(employee, sheetCase.value(QStringLiteral("department")).toInt(),
                             SheetCases::dataPath(SheetCases::rulesName(sheetCase)));
    QVERIFY(db);
    for (const QString key : {QStringLiteral("hired"), QStringLiteral("left")}) {
        if (!sheetCase.contains(key))
            continue;
        const Run set = kvq({QStringLiteral("employee"), QStringLiteral("set"), employee, QStringLiteral("--") + key,
                             sheetCase.value(key).toString()},
                            db->connectionString());
        QVERIFY2(set.status == 0, qPrintable(set.err));
    }
    for (const QJsonValue &value : sheetCase.value(QStringLiteral("departments")).toArray()) {
        QStringList arguments{QStringLiteral("department"), QStringLiteral("add"), QString::number(value[QStringLiteral("number")].toInt()),
                              value[QStringLiteral("name")].toString()};
        if (!value[QStringLiteral("parent")].isNull())
            arguments += {QStringLiteral("--parent"), QString::number(value[QStringLiteral("parent")].toInt())};
        const Run added = kvq(arguments, db->connectionString());
        QVERIFY2(added.status == 0, qPrintable(added.err));
    }
    if (sheetCase.contains(QStringLiteral("team"))) {
        const Run teamed = kvq({QStringLiteral("employee"), QStringLiteral("set"), employee, QStringLiteral("--team"),
                                sheetCase.value(QStringLiteral("team")).toString()},
                               db->connectionString());
        QVERIFY2(teamed.status == 0, qPrintable(teamed.err));
    }
    for (const SheetCases::Punch &punch : SheetCases::punchesOf(sheetCase))
        QVERIFY(addCheck(*db, employee, punch.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), punch.type));
    for (const QJsonValue &value : sheetCase.value(QStringLiteral("corrections")).toArray()) {
        const Run added = kvq({QStringLiteral("punch"), QStringLiteral("add"), employee, value[QStringLiteral("time")].toString(),
                               QStringLiteral("--reason"), value[QStringLiteral("reason")].toString()},
                              db->connectionString());
        QVERIFY2(added.status == 0, qPrintable(added.err));
    }
    for (const auto &[date, shift] : SheetCases::rosterOf(sheetCase)) {
        const Run set = kvq({QStringLiteral("roster"), QStringLiteral("set"), employee, date.toString(Qt::ISODate),
                             shift.value_or(QStringLiteral("rest"))},
                            db->connectionString());
        QVERIFY2(set.status == 0, qPrintable(set.err));
    }
    for (const auto &[date, minutes] : SheetCases::approvalsOf(sheetCase)) {
        const Run approved = kvq({QStringLiteral("overtime"), QStringLiteral("approve"), employee, date.toString(Qt::ISODate),
                                  QStringLiteral("--minutes"), QString::number(minutes), QStringLiteral("--reason"), QStringLiteral("盘点")},
                                 db->connectionString());
        QVERIFY2(approved.status == 0, qPrintable(approved.err));
    }
    for (const QJsonValue &value : sheetCase.value(QStringLiteral("leave")).toArray()) {
        QStringList arguments{QStringLiteral("leave"), QStringLiteral("add"), employee, value[QStringLiteral("from")].toString(),
                              value[QStringLiteral("to")].toString(), QStringLiteral("--kind"), value[QStringLiteral("kind")].toString()};
        if (value[QStringLiteral("half")].isString())
            arguments += {QStringLiteral("--half"), value[QStringLiteral("half")].toString()};
        if (value[QStringLiteral("fromTime")].isString())
            arguments += {QStringLiteral("--time"),
                          value[QStringLiteral("fromTime")].toString() + u'-' + value[QStringLiteral("toTime")].toString()};
        const Run added = kvq(arguments, db->connectionString());
        QVERIFY2(added.status == 0, qPrintable(added.err));
    }
    const QString lock = sheetCase.value(QStringLiteral("lock")).toString();
    if (!lock.isEmpty()) {
        const Run locked = kvq({QStringLiteral("sheet"), QStringLiteral("--month"), lock, QStringLiteral("--lock"),
                                QStringLiteral("--reason"), QStringLiteral("payroll")},
                               db->connectionString());
        QVERIFY2(locked.status == 0, qPrintable(locked.err));
        for (const SheetCases::Punch &punch : SheetCases::punchesOf(sheetCase, QStringLiteral("lateChecks")))
            QVERIFY(addCheck(*db, employee, punch.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), punch.type));
        for (const QJsonValue &value : sheetCase.value(QStringLiteral("refusedCorrections")).toArray()) {
            const Run refused = kvq({QStringLiteral("punch"), QStringLiteral("add"), employee, value[QStringLiteral("time")].toString(),
                                     QStringLiteral("--reason"), value[QStringLiteral("reason")].toString()},
                                    db->connectionString());
            QCOMPARE(refused.status, 2);
            QVERIFY2(refused.err.contains(lock + QStringLiteral(" is locked")), qPrintable(refused.err));
        }
    }
    QStringList sheetArguments{QStringLiteral("sheet"), QStringLiteral("--daily"), QStringLiteral("--format"), QStringLiteral("json"),
                               QStringLiteral("--from"), sheetCase.value(QStringLiteral("from")).toString(), QStringLiteral("--to"),
                               sheetCase.value(QStringLiteral("to")).toString()};
    sheetArguments += sheetCase.contains(QStringLiteral("departmentFilter"))
        ? QStringList{QStringLiteral("--department"), QString::number(sheetCase.value(QStringLiteral("departmentFilter")).toInt())}
        : QStringList{QStringLiteral("--employee"), employee};
    const Run sheet = kvq(sheetArguments, db->connectionString());
    QVERIFY2(sheet.status == 0, qPrintable(sheet.err));
    QJsonParseError parseError;
    const QJsonDocument rows = QJsonDocument::fromJson(sheet.out, &parseError);
    QVERIFY2(rows.isArray(), qPrintable(parseError.errorString()));
    const QString problems = SheetCases::mismatch(rows.array(), sheetCase.value(QStringLiteral("expect")).toArray());
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    if (!lock.isEmpty())
        QVERIFY2(sheet.err.contains(QStringLiteral("%1 clock records of employee %2 in %3 came in after the lock")
                                        .arg(SheetCases::lateCount(sheetCase))
                                        .arg(employee, lock)),
                 qPrintable(sheet.err));

    if (sheetCase.contains(QStringLiteral("shiftDays")) || sheetCase.contains(QStringLiteral("totals"))) {
        const Run totals = kvq({QStringLiteral("sheet"), QStringLiteral("--format"), QStringLiteral("json"), QStringLiteral("--from"),
                                sheetCase.value(QStringLiteral("from")).toString(), QStringLiteral("--to"),
                                sheetCase.value(QStringLiteral("to")).toString(), QStringLiteral("--employee"), employee},
                               db->connectionString());
        QVERIFY2(totals.status == 0, qPrintable(totals.err));
        const QJsonObject row = QJsonDocument::fromJson(totals.out).array().first().toObject();
        if (sheetCase.contains(QStringLiteral("shiftDays")))
            QCOMPARE(row.value(QStringLiteral("shiftDays")), sheetCase.value(QStringLiteral("shiftDays")));
        const QString totalsProblems = SheetCases::totalsMismatch(row, sheetCase);
        QVERIFY2(totalsProblems.isEmpty(), qPrintable(totalsProblems));
    }

    // Days without a shift are named on standard error, into a file too.
    const qsizetype noShift = SheetCases::noShiftDays(sheetCase);
    const QString named = QStringLiteral("kvq sheet: employee %1 (张三) has no shift on %2 days of the range").arg(employee).arg(noShift);
    QVERIFY2(sheet.err.contains(named) == (noShift > 0) && (noShift > 0 || !sheet.err.contains(QStringLiteral("no shift"))),
             qPrintable(sheet.err));
    if (noShift > 0) {
        const Run toFile = kvq({QStringLiteral("sheet"), QStringLiteral("--from"), sheetCase.value(QStringLiteral("from")).toString(),
                                QStringLiteral("--to"), sheetCase.value(QStringLiteral("to")).toString(), QStringLiteral("--output"),
                                m_dir.filePath(QStringLiteral("noshift.txt"))},
                               db->connectionString());
        QCOMPARE(toFile.status, 0);
        QCOMPARE(toFile.err.count(QStringLiteral("has no shift")), 1);
        QVERIFY2(toFile.err.contains(named), qPrintable(toFile.err));
    }
}

void TestKvqSheet::rulesWithErrorsAreRefusedWithEveryPath()
{
    for (const QJsonValue &value : SheetCases::table().value(QStringLiteral("badRules")).toArray()) {
        const QString file = m_dir.filePath(QStringLiteral("bad.json"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(value[QStringLiteral("text")].isString() ? value[QStringLiteral("text")].toString().toUtf8()
                                                           : QJsonDocument::fromVariant(value[QStringLiteral("rules")].toVariant()).toJson());
        out.close();
        for (const QString &action : {QStringLiteral("check"), QStringLiteral("import")}) {
            const Run run = kvq({QStringLiteral("rules"), action, file},
                                QStringLiteral("Provider=SQLite;Data Source=") + m_dir.filePath(QStringLiteral("never.db")));
            QCOMPARE(run.status, 2);
            for (const QJsonValue &path : value[QStringLiteral("problems")].toArray())
                QVERIFY2(run.err.contains(path.toString() + QStringLiteral(": ")), qPrintable(path.toString() + u'\n' + run.err));
        }
    }
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("never.db")))); // refused before the database
}

void TestKvqSheet::rulesExportReadsBack()
{
    const auto db = database(QStringLiteral("7"), 1);
    QVERIFY(db);
    const QString file = m_dir.filePath(QStringLiteral("exported.json"));
    const Run exported = kvq({QStringLiteral("rules"), QStringLiteral("export"), QStringLiteral("--output"), file}, db->connectionString());
    QCOMPARE(exported.status, 0);
    const Run checked = kvq({QStringLiteral("rules"), QStringLiteral("check"), file});
    QCOMPARE(checked.status, 0);
    const qsizetype shifts = QJsonDocument::fromJson(SheetCases::rulesFile())[QStringLiteral("shifts")].toArray().size();
    QVERIFY2(checked.out.contains(QStringLiteral("%1 shifts").arg(shifts).toUtf8()), checked.out.constData());
}

void TestKvqSheet::teamNightOwnsTheLockedMonthsMorning()
{
    // Employee 40's team works nights: a correction at 05:30 on June 1st is
    // May 31st's out, in the locked May, though the department works days.
    const auto db = database(QStringLiteral("40"), 1);
    QVERIFY(db);
    const QString connection = db->connectionString();
    QCOMPARE(kvq({QStringLiteral("employee"), QStringLiteral("set"), QStringLiteral("40"), QStringLiteral("--team"), QStringLiteral("甲班")},
                 connection).status, 0);
    QCOMPARE(kvq({QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-05"), QStringLiteral("--lock"),
                  QStringLiteral("--reason"), QStringLiteral("payroll")}, connection).status, 0);
    const Run refused = kvq({QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("40"), QStringLiteral("2024-06-01 05:30:00"),
                             QStringLiteral("--reason"), QStringLiteral("forgot")}, connection);
    QVERIFY2(refused.status == 2 && refused.err.contains(QStringLiteral("2024-05")), qPrintable(refused.err));
}

void TestKvqSheet::monthIsTheRulesPayPeriod()
{
    const QString periodRules = SheetCases::dataPath(QStringLiteral("rules-period.json"));
    const auto db = database(QStringLiteral("7"), 1, periodRules);
    QVERIFY(db);
    const QString connection = db->connectionString();
    for (const QString time : {QStringLiteral("2024-02-26 08:55:00"), QStringLiteral("2024-03-25 08:55:00"),
                               QStringLiteral("2024-03-26 08:55:00")}) {
        QVERIFY(addCheck(*db, QStringLiteral("7"), time, QStringLiteral("I")));
        QVERIFY(addCheck(*db, QStringLiteral("7"), time.left(11) + QStringLiteral("18:00:00"), QStringLiteral("O")));
    }
    const QStringList month{QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--employee"),
                            QStringLiteral("7")};
    // The days of 02-26 to 03-25, each named by the period.
    const Run daily = kvq(month + QStringList{QStringLiteral("--daily"), QStringLiteral("--format"), QStringLiteral("json")}, connection);
    QVERIFY2(daily.status == 0, qPrintable(daily.err));
    const QJsonArray days = QJsonDocument::fromJson(daily.out).array();
    QCOMPARE(days.size(), 29);
    QCOMPARE(days.first()[QStringLiteral("date")].toString(), QStringLiteral("2024-02-26"));
    QCOMPARE(days.last()[QStringLiteral("date")].toString(), QStringLiteral("2024-03-25"));
    for (const QJsonValue &day : days)
        QCOMPARE(day[QStringLiteral("period")].toString(), QStringLiteral("2024-03"));
    // Its totals: 21 working days from Monday 02-26 to Monday 03-25, two present; 03-26 is April's.
    const Run totals = kvq(month + QStringList{QStringLiteral("--format"), QStringLiteral("json")}, connection);
    const QJsonObject row = QJsonDocument::fromJson(totals.out).array().first().toObject();
    QCOMPARE(row.value(QStringLiteral("workingDaysDue")).toInt(), 21);
    QCOMPARE(row.value(QStringLiteral("presentDays")).toInt(), 2);
    const Run text = kvq(month, connection);
    QVERIFY2(text.out.startsWith("2024-03 (2024-02-26 to 2024-03-25)\n"), text.out.constData());
    const Run plans = kvq({QStringLiteral("roster"), QStringLiteral("show"), QStringLiteral("--month"), QStringLiteral("2024-03"),
                           QStringLiteral("--format"), QStringLiteral("json")}, connection);
    const QJsonArray planned = QJsonDocument::fromJson(plans.out).array();
    QCOMPARE(planned.size(), 29);
    QCOMPARE(planned.first()[QStringLiteral("date")].toString(), QStringLiteral("2024-02-26"));

    // --changed compares the period's days: 02-27 changed, 03-26 is not asked.
    QCOMPARE(kvq(month + QStringList{QStringLiteral("--output"), m_dir.filePath(QStringLiteral("period.txt"))}, connection).status, 0);
    QVERIFY(addCheck(*db, QStringLiteral("7"), QStringLiteral("2024-02-27 08:55:00"), QStringLiteral("I")));
    QVERIFY(addCheck(*db, QStringLiteral("7"), QStringLiteral("2024-03-26 19:00:00"), QStringLiteral("O")));
    const Run changed = kvq(month + QStringList{QStringLiteral("--changed"), QStringLiteral("--daily"), QStringLiteral("--format"),
                                                QStringLiteral("json")}, connection);
    const QJsonArray changedDays = QJsonDocument::fromJson(changed.out).array();
    QCOMPARE(changedDays.size(), 1);
    QCOMPARE(changedDays.first()[QStringLiteral("date")].toString(), QStringLiteral("2024-02-27"));

    // Locked, the period's start day stays while it is: another one is refused, naming the month.
    const Run locked = kvq(month + QStringList{QStringLiteral("--lock"), QStringLiteral("--reason"), QStringLiteral("payroll")}, connection);
    QVERIFY2(locked.out.startsWith("2024-03 (2024-02-26 to 2024-03-25) locked by "), locked.out.constData());
    const Run lockedShown = kvq(month, connection);
    QVERIFY2(lockedShown.err.contains(QStringLiteral("kvq sheet: 2024-03 (2024-02-26 to 2024-03-25) is locked")), qPrintable(lockedShown.err));
    const Run calendar = kvq({QStringLiteral("rules"), QStringLiteral("import"), m_rules}, connection);
    QCOMPARE(calendar.status, 2);
    QVERIFY2(calendar.err.contains(QStringLiteral("cannot start on day 1 while months are locked (2024-03)")), qPrintable(calendar.err));
    // The same start day may be stored again, and another once the month is unlocked.
    QCOMPARE(kvq({QStringLiteral("rules"), QStringLiteral("import"), periodRules}, connection).status, 0);
    QCOMPARE(kvq(month + QStringList{QStringLiteral("--unlock"), QStringLiteral("--reason"), QStringLiteral("again")}, connection).status, 0);
    QCOMPARE(kvq({QStringLiteral("rules"), QStringLiteral("import"), m_rules}, connection).status, 0);
    const Run calendarMonth = kvq(month + QStringList{QStringLiteral("--daily"), QStringLiteral("--format"), QStringLiteral("json")}, connection);
    QCOMPARE(QJsonDocument::fromJson(calendarMonth.out).array().first()[QStringLiteral("date")].toString(), QStringLiteral("2024-03-01"));
    // A calendar month's text starts with its titles, as before pay periods.
    QVERIFY2(kvq(month, connection).out.startsWith("工号  "), qPrintable(QString::fromUtf8(kvq(month, connection).out.left(80))));
}

// An export and a lock made before every day had its "plan" remembered the
// days without it: after the upgrade --changed lists none that computes as
// before, and the locked days show as stored, with the plan they had.
void TestKvqSheet::daysExportedAndLockedBeforePlansStayUnchanged()
{
    const auto db = database(QStringLiteral("7"), 1);
    QVERIFY(db);
    QVERIFY(db->exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('99', '李四', '', 0, 5)")));
    db->closeRaw();
    const QString connection = db->connectionString();
    for (const char *time : {"2024-03-04 08:55:00", "2024-03-04 18:05:00", "2024-04-01 08:55:00", "2024-04-01 18:05:00"})
        QVERIFY(addCheck(*db, QStringLiteral("7"), QString::fromLatin1(time), QStringLiteral("I")));
    const auto daily = [](const QString &from, const QString &to) {
        return QStringList{QStringLiteral("sheet"), QStringLiteral("--daily"), QStringLiteral("--format"), QStringLiteral("json"),
                           QStringLiteral("--from"), from, QStringLiteral("--to"), to};
    };
    QCOMPARE(kvq({QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--lock"),
                  QStringLiteral("--reason"), QStringLiteral("payroll")}, connection).status, 0);
    const QString file = m_dir.filePath(QStringLiteral("april.json"));
    QCOMPARE(kvq(daily(QStringLiteral("2024-04-01"), QStringLiteral("2024-04-07")) + QStringList{QStringLiteral("--output"), file},
                 connection).status, 0);

    // What the older kvq stored: the same days without the members it did not give.
    const auto older = [](QJsonObject day) {
        for (const char *member : {"plan", "overtimeMeasured", "overtimeApproved", "leaveMinutes", "compEarnedMinutes", "compUsedMinutes",
                                   "period"})
            day.remove(QLatin1StringView(member));
        return QJsonDocument(day).toJson(QJsonDocument::Compact);
    };
    QSqlQuery query(db->raw());
    for (const QJsonValue &day : QJsonDocument::fromJson(fileContent(file)).array()) {
        query.prepare(QStringLiteral("UPDATE SheetExportedDay SET Result = ? WHERE Userid = ? AND Day = ?"));
        query.addBindValue(QString::fromLatin1(QCryptographicHash::hash(older(day.toObject()), QCryptographicHash::Sha256).toHex()));
        query.addBindValue(day[QStringLiteral("employee")].toString());
        query.addBindValue(day[QStringLiteral("date")].toString());
        QVERIFY(query.exec());
        QCOMPARE(query.numRowsAffected(), 1);
    }
    QList<std::pair<QString, QByteArray>> locked;
    QVERIFY(query.exec(QStringLiteral("SELECT rowid, Result FROM SheetLockedDay")));
    while (query.next())
        locked += std::pair{query.value(0).toString(), older(QJsonDocument::fromJson(query.value(1).toByteArray()).object())};
    QVERIFY(locked.size() > 31);
    for (const auto &[id, result] : std::as_const(locked)) {
        query.prepare(QStringLiteral("UPDATE SheetLockedDay SET Result = ? WHERE rowid = ?"));
        query.addBindValue(QString::fromUtf8(result));
        query.addBindValue(id);
        QVERIFY(query.exec());
    }
    query.finish();
    db->closeRaw();

    const Run changed = kvq(daily(QStringLiteral("2024-03-01"), QStringLiteral("2024-04-07")) + QStringList{QStringLiteral("--changed")},
                            connection);
    QVERIFY2(changed.status == 0, qPrintable(changed.err));
    QCOMPARE(QJsonDocument::fromJson(changed.out).array().size(), 0);
    const Run shown = kvq(daily(QStringLiteral("2024-03-02"), QStringLiteral("2024-03-04")), connection);
    const QJsonArray days = QJsonDocument::fromJson(shown.out).array();
    QCOMPARE(days.size(), 6);
    for (const QJsonValue &day : days) {
        const bool planned = day[QStringLiteral("employee")] == QJsonValue(QStringLiteral("7"));
        QCOMPARE(day[QStringLiteral("plan")], planned ? QJsonValue(QJsonObject{{QStringLiteral("source"), QStringLiteral("assignment")}})
                                                      : QJsonValue(QJsonValue::Null));
    }
    QCOMPARE(days[2][QStringLiteral("status")], QJsonValue(QStringLiteral("present")));

    // A day that did change is still told.
    QVERIFY(addCheck(*db, QStringLiteral("7"), QStringLiteral("2024-04-02 08:55:00"), QStringLiteral("I")));
    const QJsonArray since = QJsonDocument::fromJson(
        kvq(daily(QStringLiteral("2024-03-01"), QStringLiteral("2024-04-07")) + QStringList{QStringLiteral("--changed")}, connection).out).array();
    QCOMPARE(since.size(), 1);
    QCOMPARE(since.first()[QStringLiteral("date")], QJsonValue(QStringLiteral("2024-04-02")));
}

void TestKvqSheet::lockedMonthWithALateImport()
{
    const auto db = database(QStringLiteral("7"), 1);
    QVERIFY(db);
    const QString connection = db->connectionString();
    QVERIFY(addCheck(*db, QStringLiteral("7"), QStringLiteral("2024-03-04 08:55:00"), QStringLiteral("I")));
    QVERIFY(addCheck(*db, QStringLiteral("7"), QStringLiteral("2024-03-04 18:05:00"), QStringLiteral("O")));
    const QStringList month{QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03")};
    QCOMPARE(kvq(month + QStringList{QStringLiteral("--lock")}, connection).status, 2); // without a reason
    const Run locked = kvq(month + QStringList{QStringLiteral("--lock"), QStringLiteral("--reason"), QStringLiteral("payroll")}, connection);
    QVERIFY2(locked.status == 0, qPrintable(locked.err));
    const Run again = kvq(month + QStringList{QStringLiteral("--lock"), QStringLiteral("--reason"), QStringLiteral("again")}, connection);
    QCOMPARE(again.status, 2);
    QVERIFY(again.err.contains(QStringLiteral("payroll")));

    QVERIFY(addCheck(*db, QStringLiteral("7"), QStringLiteral("2024-03-05 08:58:00"), QStringLiteral("I")));
    const QStringList days{QStringLiteral("sheet"), QStringLiteral("--from"), QStringLiteral("2024-03-05"), QStringLiteral("--to"),
                           QStringLiteral("2024-03-05"), QStringLiteral("--daily"), QStringLiteral("--format"), QStringLiteral("json")};
    const Run shown = kvq(days, connection);
    QCOMPARE(shown.status, 0);
    QCOMPARE(QJsonDocument::fromJson(shown.out).array().first()[QStringLiteral("status")].toString(), QStringLiteral("absent"));
    QVERIFY2(shown.err.contains(QStringLiteral("1 clock records of employee 7 in 2024-03 came in after the lock")), qPrintable(shown.err));
    const Run changed = kvq(days + QStringList{QStringLiteral("--changed")}, connection);
    QCOMPARE(QJsonDocument::fromJson(changed.out).array().first()[QStringLiteral("status")].toString(), QStringLiteral("missing-out"));

    const Run unlocked = kvq(month + QStringList{QStringLiteral("--unlock"), QStringLiteral("--reason"), QStringLiteral("late disk")}, connection);
    QCOMPARE(unlocked.status, 0);
    const Run recomputed = kvq(days, connection);
    QCOMPARE(QJsonDocument::fromJson(recomputed.out).array().first()[QStringLiteral("status")].toString(), QStringLiteral("missing-out"));
    QVERIFY(recomputed.err.isEmpty());

    // A file written whole is the export --changed compares with; writing it
    // again replaces what was remembered.
    const QStringList toFile = days + QStringList{QStringLiteral("--output"), m_dir.filePath(QStringLiteral("march5.json"))};
    QCOMPARE(kvq(toFile, connection).status, 0);
    QCOMPARE(kvq(toFile, connection).status, 0);
    QCOMPARE(QJsonDocument::fromJson(kvq(days + QStringList{QStringLiteral("--changed")}, connection).out).array().size(), 0);
    QVERIFY(addCheck(*db, QStringLiteral("7"), QStringLiteral("2024-03-05 18:02:00"), QStringLiteral("O")));
    const Run changedSinceExport = kvq(days + QStringList{QStringLiteral("--changed")}, connection);
    QCOMPARE(QJsonDocument::fromJson(changedSinceExport.out).array().first()[QStringLiteral("status")].toString(), QStringLiteral("present"));

    // A link planted at the output's name is replaced, never written through.
    const QString someoneElses = m_dir.filePath(QStringLiteral("profile"));
    writeTestFile(someoneElses, "export PATH\n");
    const QString linked = m_dir.filePath(QStringLiteral("linked.json"));
    QVERIFY(QFile::link(someoneElses, linked));
    QCOMPARE(kvq(days + QStringList{QStringLiteral("--output"), linked}, connection).status, 0);
    QCOMPARE(fileContent(someoneElses), QByteArray("export PATH\n"));
    QVERIFY(!QFileInfo(linked).isSymLink());
    QCOMPARE(QJsonDocument::fromJson(fileContent(linked)).array().size(), 1);
}

void TestKvqSheet::withdrawnEntriesStayListed()
{
    const auto db = database(QStringLiteral("7"), 1);
    QVERIFY(db);
    const QString connection = db->connectionString();
    QCOMPARE(kvq({QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-03-04 18:00:00"),
                  QStringLiteral("--reason"), QStringLiteral("忘记打卡")}, connection).status, 0);
    const QStringList withdraw{QStringLiteral("punch"), QStringLiteral("withdraw"), QStringLiteral("1")};
    // A withdrawal says why, within the limit of a reason; without one nothing is withdrawn.
    struct Refused
    {
        QStringList reason;
        const char *said;
    };
    const Refused refused[] = {
        {{}, "--reason TEXT is required with withdraw."},
        {{QStringLiteral("--reason"), QStringLiteral("  ")}, "--reason TEXT is required with withdraw."},
        {{QStringLiteral("--reason"), QString(501, u'x')}, "--reason has 501 characters; a reason may have at most 500."},
    };
    for (const Refused &row : refused) {
        const Run run = kvq(withdraw + row.reason, connection);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QString::fromUtf8(row.said)), qPrintable(run.err));
    }
    QVERIFY(!kvq({QStringLiteral("punch"), QStringLiteral("list")}, connection).out.contains("withdrawn by"));
    const QStringList because{QStringLiteral("--reason"), QStringLiteral("补错了\x1b[2J")};
    QCOMPARE(kvq(withdraw + because, connection).status, 0);
    QCOMPARE(kvq(withdraw + because, connection).status, 2);
    const Run listed = kvq({QStringLiteral("punch"), QStringLiteral("list")}, connection);
    QCOMPARE(listed.status, 0);
    QVERIFY2(listed.out.contains("忘记打卡") && listed.out.contains("withdrawn by") && listed.out.contains(": 补错了\\x1B[2J"),
             listed.out.constData());
    QCOMPARE(kvq({QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-03-04"),
                  QStringLiteral("2024-03-05"), QStringLiteral("--kind"), QStringLiteral("事假"), QStringLiteral("--half"), QStringLiteral("am")},
                 connection).status,
             2); // half a day of a single day only
    QCOMPARE(kvq({QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-03-04"),
                  QStringLiteral("2024-03-05"), QStringLiteral("--kind"), QStringLiteral("事假")}, connection).status, 0);
    QCOMPARE(kvq({QStringLiteral("leave"), QStringLiteral("withdraw"), QStringLiteral("1")}, connection).status, 2);
    QCOMPARE(kvq({QStringLiteral("leave"), QStringLiteral("withdraw"), QStringLiteral("1"), QStringLiteral("--reason"),
                  QStringLiteral("没有请假")}, connection).status, 0);
    QVERIFY(kvq({QStringLiteral("leave"), QStringLiteral("list"), QStringLiteral("--employee"), QStringLiteral("7")}, connection)
                .out.contains(": 没有请假"));
    // Leave by the hour is entered with its span and listed with it.
    const Run hours = kvq({QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-03-06"),
                           QStringLiteral("2024-03-06"), QStringLiteral("--kind"), QStringLiteral("年假"), QStringLiteral("--time"),
                           QStringLiteral("16:00-18:00")},
                          connection);
    QVERIFY2(hours.status == 0 && hours.out.contains("employee 7 on 2024-03-06 from 16:00 to 18:00, 年假"), hours.out.constData());
    QVERIFY2(kvq({QStringLiteral("leave"), QStringLiteral("list")}, connection).out.contains("2024-03-06  年假 16:00-18:00"),
             kvq({QStringLiteral("leave"), QStringLiteral("list")}, connection).out.constData());
    // The daily rows say its span, not a day.
    const Run daily = kvq({QStringLiteral("sheet"), QStringLiteral("--daily"), QStringLiteral("--format"), QStringLiteral("csv"),
                           QStringLiteral("--from"), QStringLiteral("2024-03-06"), QStringLiteral("--to"), QStringLiteral("2024-03-06")},
                          connection);
    QVERIFY2(daily.status == 0 && daily.out.contains("年假 16:00-18:00"), daily.out.constData());
    const Run day = kvq({QStringLiteral("day"), QStringLiteral("7"), QStringLiteral("2024-03-06")}, connection);
    QVERIFY2(day.out.contains("leave 年假 from 16:00 to 18:00: 120 min inside the shift"), day.out.constData());
}

void TestKvqSheet::rosterSetAndClear()
{
    const auto db = database(QStringLiteral("7"), 1);
    QVERIFY(db);
    const QString connection = db->connectionString();
    const QString roster = QStringLiteral("roster");
    struct Refused
    {
        QStringList arguments;
        const char *said;
    };
    const Refused refused[] = {
        {{roster, QStringLiteral("set"), QStringLiteral("8"), QStringLiteral("2024-03-04"), QStringLiteral("夜班")}, "there is no employee 8."},
        {{roster, QStringLiteral("set"), QStringLiteral("7"), QStringLiteral("2024-03-04"), QStringLiteral("大夜班")},
         "the rules have no shift '大夜班'; give one of theirs or rest."},
        {{roster, QStringLiteral("set"), QStringLiteral("7"), QStringLiteral("2024-02-30"), QStringLiteral("rest")}, "DATE"},
        {{roster, QStringLiteral("clear"), QStringLiteral("7"), QStringLiteral("2024-03-04")}, "employee 7 has no roster entry on 2024-03-04."},
        {{roster, QStringLiteral("set"), QStringLiteral("7")}, "kvq roster: give set EMPLOYEE YYYY-MM-DD SHIFT|rest"},
    };
    for (const Refused &row : refused) {
        const Run run = kvq(row.arguments, connection);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QString::fromUtf8(row.said)), qPrintable(run.err));
    }
    const auto set = [&](const QString &day, const QString &shift) {
        return kvq({roster, QStringLiteral("set"), QStringLiteral("7"), day, shift}, connection);
    };
    const Run night = set(QStringLiteral("2024-03-04"), QStringLiteral("夜班"));
    QVERIFY2(night.status == 0 && night.out.contains("employee 7 works 夜班 on 2024-03-04"), qPrintable(night.err));
    QVERIFY(set(QStringLiteral("2024-03-04"), QStringLiteral("rest")).out.contains("employee 7 rests on 2024-03-04"));
    QCOMPARE(set(QStringLiteral("2024-03-05"), QStringLiteral("白班")).status, 0);
    QCOMPARE(set(QStringLiteral("2024-03-31"), QStringLiteral("夜班")).status, 0);
    // Clearing a day withdraws all its standing entries and leaves other days alone.
    QCOMPARE(kvq({roster, QStringLiteral("clear"), QStringLiteral("7"), QStringLiteral("2024-03-04")}, connection).status, 0);
    QCOMPARE(kvq({roster, QStringLiteral("clear"), QStringLiteral("7"), QStringLiteral("2024-03-04")}, connection).status, 2);
    QSqlQuery query(db->raw());
    QVERIFY(query.exec(QStringLiteral("SELECT Id, Day, COALESCE(Shift, '-'), WithdrawnAt IS NULL FROM SheetRoster ORDER BY Id")));
    QStringList rows;
    while (query.next())
        rows += QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(), query.value(3).toString()}.join(u' ');
    query.finish();
    db->closeRaw();
    QCOMPARE(rows, (QStringList{QStringLiteral("1 2024-03-04 夜班 0"), QStringLiteral("2 2024-03-04 - 0"),
                                QStringLiteral("3 2024-03-05 白班 1"), QStringLiteral("4 2024-03-31 夜班 1")}));
    // A locked month refuses entries and clearing alike.
    QCOMPARE(kvq({QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--lock"),
                  QStringLiteral("--reason"), QStringLiteral("payroll")}, connection).status, 0);
    const Run locked = set(QStringLiteral("2024-03-06"), QStringLiteral("rest"));
    QCOMPARE(locked.status, 2);
    QVERIFY2(locked.err.contains("2024-03 is locked"), qPrintable(locked.err));
    const Run kept = kvq({roster, QStringLiteral("clear"), QStringLiteral("7"), QStringLiteral("2024-03-05")}, connection);
    QCOMPARE(kept.status, 2);
    QVERIFY2(kept.err.contains("nothing is withdrawn"), qPrintable(kept.err));
    // The rostered night of Sunday 03-31 owns the morning after: a correction then is locked March's.
    const Run morning = kvq({QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-04-01 05:55:00"),
                             QStringLiteral("--reason"), QStringLiteral("忘记打卡")}, connection);
    QCOMPARE(morning.status, 2);
    QVERIFY2(morning.err.contains("2024-03 is locked"), qPrintable(morning.err));
}

void TestKvqSheet::rosterShowAndImport()
{
    // 30 on the four-crew rotation (10-14 is its day 2, 早班), 7 on the
    // department's fixed week, with a name a spreadsheet would take for a
    // formula and a control character a terminal would obey.
    const auto db = database(QStringLiteral("30"), 1);
    QVERIFY(db);
    QVERIFY(db->exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('7', '=王\x07五', '', 0, 1)")));
    db->closeRaw();
    const QString connection = db->connectionString();
    const QString roster = QStringLiteral("roster");
    QCOMPARE(kvq({roster, QStringLiteral("set"), QStringLiteral("30"), QStringLiteral("2024-10-15"), QStringLiteral("rest")}, connection).status, 0);
    const auto show = [&](const QString &format) {
        return kvq({roster, QStringLiteral("show"), QStringLiteral("--from"), QStringLiteral("2024-10-14"), QStringLiteral("--to"),
                    QStringLiteral("2024-10-17"), QStringLiteral("--format"), format},
                   connection);
    };
    const auto jsonLines = [](const QByteArray &json) {
        QStringList lines;
        for (const QJsonValue &day : QJsonDocument::fromJson(json).array())
            lines += QStringList{day[QStringLiteral("employee")].toString(), day[QStringLiteral("date")].toString(),
                                 day[QStringLiteral("shift")].isNull() ? QStringLiteral("null") : day[QStringLiteral("shift")].toString(),
                                 day[QStringLiteral("source")].isNull() ? QStringLiteral("null") : day[QStringLiteral("source")].toString()}
                         .join(u' ');
        return lines;
    };
    const Run json = show(QStringLiteral("json"));
    QVERIFY2(json.status == 0, qPrintable(json.err));
    const QStringList shown{
        QStringLiteral("7 2024-10-14 白班 assignment"),      QStringLiteral("7 2024-10-15 白班 assignment"),
        QStringLiteral("7 2024-10-16 白班 assignment"),      QStringLiteral("7 2024-10-17 白班 assignment"),
        QStringLiteral("30 2024-10-14 早班 rotation"), QStringLiteral("30 2024-10-15 null roster"),
        QStringLiteral("30 2024-10-16 中班 rotation"), QStringLiteral("30 2024-10-17 夜班 rotation"),
    };
    QCOMPARE(jsonLines(json.out), shown);
    const Run csv = show(QStringLiteral("csv"));
    QVERIFY(csv.out.startsWith("\xEF\xBB\xBF" "工号,姓名,日期,班次,来源\r\n"));
    QVERIFY2(csv.out.contains("\r\n7,'=王\\x07五,2024-10-14,白班,assignment\r\n"), csv.out.constData());
    QVERIFY(csv.out.contains("\r\n30,张三,2024-10-15,休,roster\r\n"));
    const Run text = show(QStringLiteral("text"));
    QVERIFY2(text.out.contains("\n30  张三  2024-10-15  休  roster\n"), text.out.constData());
    QVERIFY(text.out.contains("\n7  =王\\x07五  2024-10-14  白班  assignment\n"));

    // Back in: the roster's day is entered again, the others are skipped; an
    // item without a source is the roster's.
    QJsonArray days = QJsonDocument::fromJson(json.out).array();
    days[6] = QJsonObject{{QStringLiteral("employee"), QStringLiteral("30")}, {QStringLiteral("date"), QStringLiteral("2024-10-16")},
                          {QStringLiteral("shift"), QStringLiteral("夜班")}};
    const QString file = m_dir.filePath(QStringLiteral("roster.json"));
    writeTestFile(file, QJsonDocument(days).toJson());
    const Run dry = kvq({roster, QStringLiteral("import"), file, QStringLiteral("--dry-run")}, connection);
    QVERIFY2(dry.status == 0 && dry.out.contains("2 roster entries would be entered; 6 days are skipped"), qPrintable(dry.err));
    QCOMPARE(jsonLines(show(QStringLiteral("json")).out), shown);
    const Run imported = kvq({roster, QStringLiteral("import"), file}, connection);
    QVERIFY2(imported.status == 0 && imported.out.contains("is entered: 2 roster entries; 6 days are skipped"), qPrintable(imported.err));
    QStringList changed = shown;
    changed[6] = QStringLiteral("30 2024-10-16 夜班 roster");
    QCOMPARE(jsonLines(show(QStringLiteral("json")).out), changed);

    // A day in a locked month refuses the whole file, naming the month.
    QCOMPARE(kvq({QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-10"), QStringLiteral("--lock"),
                  QStringLiteral("--reason"), QStringLiteral("payroll")}, connection).status, 0);
    writeTestFile(file, R"([{"employee": "30", "date": "2024-11-04", "shift": "白班"},
                            {"employee": "30", "date": "2024-10-17", "shift": null, "source": "roster"}])");
    for (const QStringList &extra : {QStringList{QStringLiteral("--dry-run")}, QStringList{}}) {
        const Run locked = kvq(QStringList{roster, QStringLiteral("import"), file} + extra, connection);
        QCOMPARE(locked.status, 2);
        QVERIFY2(locked.err.contains("kvq roster: 2024-10 is locked") && !locked.err.contains("2024-11"), qPrintable(locked.err));
    }
    const Run november = kvq({roster, QStringLiteral("show"), QStringLiteral("--month"), QStringLiteral("2024-11"), QStringLiteral("--employee"),
                              QStringLiteral("30"), QStringLiteral("--format"), QStringLiteral("json")}, connection);
    QVERIFY(!november.out.contains("roster"));
}

void TestKvqSheet::rosterFileWithProblemsIsRefusedWhole()
{
    const auto db = database(QStringLiteral("30"), 1);
    QVERIFY(db);
    const QString connection = db->connectionString();
    const QString file = m_dir.filePath(QStringLiteral("problems.json"));
    writeTestFile(file, R"([{"employee": "30", "date": "2024-02-30", "shift": "早班"},
                            {"employee": "8", "date": "2024-10-20", "shift": "早班"},
                            {"employee": "30", "date": "2024-10-21", "shift": "大夜班"},
                            {"employee": "30", "date": "2024-10-21", "shift": null, "colour": 1},
                            {"employee": "30", "date": "2024-10-22", "shift": null},
                            {"employee": "30", "date": "2024-10-22", "shift": "早班", "source": "roster"},
                            "30 2024-10-23 早班",
                            {"employee": 30, "date": "2024-10-23", "source": 1},
                            {"employee": "30", "date": "2024-10-24", "shift": "早班", "source": "rotation"},
                            {"employee": "30", "date": "2024-10-25", "shift": "早班", "shift": null}])");
    const Run run = kvq({QStringLiteral("roster"), QStringLiteral("import"), file}, connection);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err.split(u'\n', Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("kvq roster: %1 is refused, nothing is entered; it has 10 problems:").arg(file),
                          QStringLiteral("$[0].date: must be a date as yyyy-MM-dd, not 2024-02-30"),
                          QStringLiteral("$[1].employee: there is no employee 8"),
                          QStringLiteral("$[2].shift: the rules have no shift '大夜班'"),
                          QStringLiteral("$[3].colour: is no key of a roster day (employee, date, shift, source)"),
                          QStringLiteral("$[5]: gives the employee and date of $[4] again"),
                          QStringLiteral("$[6]: must be an object with employee, date, shift and source"),
                          QStringLiteral("$[7].shift: is missing"),
                          QStringLiteral("$[7].employee: must be an employee number as text, digits without leading zeros, not 30"),
                          QStringLiteral("$[7].source: must be a plan's source as text, or null"),
                          QStringLiteral("$[9].shift: is given twice in its object")}));
    QSqlQuery query(db->raw());
    QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM SheetRoster")) && query.next());
    QCOMPARE(query.value(0).toInt(), 0);
    query.finish();
    db->closeRaw();
    // The file is read as hostile: never through a link, never unbounded.
    const QString link = m_dir.filePath(QStringLiteral("link.json"));
    QVERIFY(QFile::link(file, link));
    const Run linked = kvq({QStringLiteral("roster"), QStringLiteral("import"), link}, connection);
    QCOMPARE(linked.status, 1);
    QVERIFY2(linked.err.contains("is no regular file"), qPrintable(linked.err));
}

void TestKvqSheet::csvHasChineseTitles()
{
    const auto db = database(QStringLiteral("7"), 1);
    QVERIFY(db);
    // 部门名称 beside 部门: empty until the office keeps the department.
    const auto sheetCsv = [&] {
        return kvq({QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--format"),
                    QStringLiteral("csv")}, db->connectionString());
    };
    QVERIFY(sheetCsv().out.contains("\r\n7,张三,1,,21,0,"));
    QCOMPARE(kvq({QStringLiteral("department"), QStringLiteral("add"), QStringLiteral("1"), QStringLiteral("总部")},
                 db->connectionString()).status, 0);
    const Run utf8 = sheetCsv();
    QCOMPARE(utf8.status, 0);
    QVERIFY(utf8.out.startsWith("\xEF\xBB\xBF" "工号,姓名,部门,部门名称,应出勤天数"));
    QVERIFY(utf8.out.contains("\r\n7,张三,1,总部,21,0,"));
    // The days worked on each of the rules' shifts, in their order; then rest days, corrections, the cap.
    QVERIFY2(utf8.out.contains("待定天数,白班天数,夜班天数,长窗夜班天数,宽窗夜班天数,分段班天数,弹性班天数,早班天数,中班天数,半时加班班天数,早到加班班天数,审批加班班天数,计时班天数,休息天数,补卡次数,加班超过上限\r\n"),
             utf8.out.constData());
    const Run day = kvq({QStringLiteral("day"), QStringLiteral("7"), QStringLiteral("2024-03-04")}, db->connectionString());
    QVERIFY2(day.out.contains("department 1 总部"), day.out.constData());
    const Run gbk = kvq({QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--format"),
                         QStringLiteral("csv"), QStringLiteral("--encoding"), QStringLiteral("gbk"), QStringLiteral("--daily")},
                        db->connectionString());
    QCOMPARE(gbk.status, 0);
    QVERIFY(gbk.out.startsWith("\xB9\xA4\xBA\xC5,")); // 工号 in GBK, no byte-order mark
}

void TestKvqSheet::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    const QString sheet = QStringLiteral("sheet");
    const QString month = QStringLiteral("--month=2024-03");
    QTest::newRow("no range") << QStringList{sheet} << QStringLiteral("either --month");
    QTest::newRow("month and from") << QStringList{sheet, month, QStringLiteral("--from=2024-03-01")} << QStringLiteral("either --month");
    QTest::newRow("bad month") << QStringList{sheet, QStringLiteral("--month=2024-13")} << QStringLiteral("not '2024-13'");
    QTest::newRow("empty range") << QStringList{sheet, QStringLiteral("--from=2024-03-02"), QStringLiteral("--to=2024-03-01")}
                                 << QStringLiteral("the range is empty");
    QTest::newRow("xlsx in gbk") << QStringList{sheet, month, QStringLiteral("--format=xlsx"), QStringLiteral("--encoding=gbk")}
                                 << QStringLiteral("--encoding applies to text and csv");
    QTest::newRow("lock a range") << QStringList{sheet, QStringLiteral("--from=2024-03-01"), QStringLiteral("--to=2024-03-02"),
                                                 QStringLiteral("--lock"), QStringLiteral("--reason=x")}
                                  << QStringLiteral("whole month");
    QTest::newRow("rules without action") << QStringList{QStringLiteral("rules")} << QStringLiteral("give export");
    QTest::newRow("day without date") << QStringList{QStringLiteral("day"), QStringLiteral("7")} << QStringLiteral("EMPLOYEE DATE");
    QTest::newRow("punch bad time") << QStringList{QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("7"),
                                                   QStringLiteral("2024-03-04 25:00:00"), QStringLiteral("--reason=x")}
                                    << QStringLiteral("HH:MM:SS");
    QTest::newRow("punch without reason") << QStringList{QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("7"),
                                                         QStringLiteral("2024-03-04 08:00:00")}
                                          << QStringLiteral("--reason");
    QTest::newRow("leave bad half") << QStringList{QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"),
                                                   QStringLiteral("2024-03-04"), QStringLiteral("2024-03-04"), QStringLiteral("--kind=事假"),
                                                   QStringLiteral("--half=noon")}
                                    << QStringLiteral("not 'noon'");
    const QString roster = QStringLiteral("roster");
    QTest::newRow("roster show without range") << QStringList{roster, QStringLiteral("show")} << QStringLiteral("either --month");
    QTest::newRow("roster show as xlsx") << QStringList{roster, QStringLiteral("show"), month, QStringLiteral("--format=xlsx")}
                                         << QStringLiteral("not 'xlsx'");
    QTest::newRow("roster set with a show option") << QStringList{roster, QStringLiteral("set"), QStringLiteral("7"), QStringLiteral("2024-03-04"),
                                                                  QStringLiteral("rest"), month}
                                                   << QStringLiteral("--month does not apply to set");
    QTest::newRow("roster show with --dry-run") << QStringList{roster, QStringLiteral("show"), month, QStringLiteral("--dry-run")}
                                                << QStringLiteral("--dry-run does not apply to show");
    QTest::newRow("roster import without file") << QStringList{roster, QStringLiteral("import")} << QStringLiteral("or import FILE");
    // Leave by the hour: one span on one day, in place of half, meeting that day's shift.
    const QStringList hours{QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-03-04"),
                            QStringLiteral("2024-03-04"), QStringLiteral("--kind=年假")};
    QTest::newRow("leave time with half") << hours + QStringList{QStringLiteral("--half=am"), QStringLiteral("--time=09:00-10:00")}
                                          << QStringLiteral("--time and --half cannot both be given");
    QTest::newRow("leave time over two days")
        << QStringList{QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-03-04"),
                       QStringLiteral("2024-03-05"), QStringLiteral("--kind=年假"), QStringLiteral("--time=09:00-10:00")}
        << QStringLiteral("--time is for a single day");
    QTest::newRow("leave time reversed") << hours + QStringList{QStringLiteral("--time=11:00-10:00")}
                                         << QStringLiteral("--time '11:00-10:00' must be HH:MM-HH:MM, the end after the start.");
    QTest::newRow("leave time outside the shift") << hours + QStringList{QStringLiteral("--time=19:00-20:00")}
                                                  << QStringLiteral("19:00-20:00 does not meet the shift 白班 of employee 7 on 2024-03-04.");
    QTest::newRow("leave time on a rest day")
        << QStringList{QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("2024-03-09"),
                       QStringLiteral("2024-03-09"), QStringLiteral("--kind=年假"), QStringLiteral("--time=09:00-10:00")}
        << QStringLiteral("employee 7 has no shift on 2024-03-09");
    // A range has a bound: the sheet holds one employee's days at once.
    QTest::newRow("ten thousand years") << QStringList{sheet, QStringLiteral("--from=0001-01-01"), QStringLiteral("--to=9999-12-31"),
                                                       QStringLiteral("--employee=1")}
                                        << QStringLiteral("longer than 10 years");
    QTest::newRow("a day past ten years") << QStringList{sheet, QStringLiteral("--from=2014-03-01"), QStringLiteral("--to=2024-03-01")}
                                          << QStringLiteral("longer than 10 years");
    // Long texts are refused where they are entered.
    const QString longReason = QStringLiteral("--reason=") + QString(501, u'因');
    QTest::newRow("punch reason too long") << QStringList{QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("7"),
                                                          QStringLiteral("2024-03-04 08:00:00"), longReason}
                                           << QStringLiteral("--reason has 501 characters; a reason may have at most 500.");
    QTest::newRow("lock reason too long") << QStringList{sheet, month, QStringLiteral("--lock"), longReason}
                                          << QStringLiteral("at most 500");
    QTest::newRow("unlock reason too long") << QStringList{sheet, month, QStringLiteral("--unlock"), longReason}
                                            << QStringLiteral("at most 500");
    QTest::newRow("leave kind too long") << QStringList{QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"),
                                                        QStringLiteral("2024-03-04"), QStringLiteral("2024-03-04"),
                                                        QStringLiteral("--kind=") + QString(51, u'假')}
                                         << QStringLiteral("--kind has 51 characters; a kind of leave may have at most 50.");
}

void TestKvqSheet::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    const auto db = database(QStringLiteral("7"), 1);
    QVERIFY(db);
    const Run run = kvq(arguments, db->connectionString());
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(error), qPrintable(run.err));
}

void TestKvqSheet::lastDaysOf9999()
{
    // The day after 9999-12-31 has five digits, and its text sorts before
    // every other year's: the range's end must not cut the year's last days.
    const auto db = database(QStringLiteral("7"), 1);
    QVERIFY(db);
    const QString connection = db->connectionString();
    QVERIFY(addCheck(*db, QStringLiteral("7"), QStringLiteral("9999-12-31 18:00:00"), QStringLiteral("O")));
    const Run added = kvq({QStringLiteral("punch"), QStringLiteral("add"), QStringLiteral("7"), QStringLiteral("9999-12-31 08:58:00"),
                           QStringLiteral("--reason"), QStringLiteral("forgot")},
                          connection);
    QVERIFY2(added.status == 0, qPrintable(added.err));
    const Run day = kvq({QStringLiteral("day"), QStringLiteral("7"), QStringLiteral("9999-12-31"), QStringLiteral("--format"), QStringLiteral("json")},
                        connection);
    QVERIFY2(day.status == 0, qPrintable(day.err));
    const QJsonObject row = QJsonDocument::fromJson(day.out).object();
    // Both punches, the correction too (the day is still to come, so pending).
    QCOMPARE(row[QStringLiteral("punches")].toArray().size(), 2);

    // The lock counts the month's clock records to the end of its last day.
    const QStringList december{QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("9999-12")};
    const Run locked = kvq(december + QStringList{QStringLiteral("--lock"), QStringLiteral("--reason"), QStringLiteral("payroll")}, connection);
    QVERIFY2(locked.status == 0, qPrintable(locked.err));
    QVERIFY(addCheck(*db, QStringLiteral("7"), QStringLiteral("9999-12-30 08:59:00"), QStringLiteral("I")));
    const Run shown = kvq(december, connection);
    QCOMPARE(shown.status, 0);
    QVERIFY2(shown.err.contains(QStringLiteral("1 clock records of employee 7 in 9999-12 came in after the lock")), qPrintable(shown.err));
}

void TestKvqSheet::dayIsExplainedInTheLocale()
{
    // The rule that decided the day in the clerk's words; English elsewhere,
    // as scripts read it.
    const auto db = database(QStringLiteral("7"), 1);
    QVERIFY(db);
    const QStringList day{QStringLiteral("day"), QStringLiteral("7"), QStringLiteral("2024-03-04")};
    const Run chinese = kvq(day, db->connectionString(), QStringLiteral("zh_CN.UTF-8"));
    QCOMPARE(chinese.status, 0);
    QVERIFY2(QString::fromUtf8(chinese.out).contains(QStringLiteral("依据: 打卡时段")), chinese.out.constData());
    const Run english = kvq(day, db->connectionString());
    QVERIFY2(english.out.contains("because no punch in the window"), english.out.constData());
    // Which plan gave the day its shift, whatever gave it.
    QVERIFY2(english.out.contains("plan: the assignment's fixed week, shift 白班"), english.out.constData());
    QVERIFY2(kvq(QStringList{QStringLiteral("day"), QStringLiteral("7"), QStringLiteral("2024-03-02")}, db->connectionString())
                 .out.contains("plan: the assignment's fixed week, rest"),
             "a rest day's plan");
}

void TestKvqSheet::overtimeApprovalsChangeTheDay()
{
    // Employee 72's shift counts overtime as approved, in 30-minute units: 75 minutes measured.
    const auto db = database(QStringLiteral("72"), 1);
    QVERIFY(db);
    QVERIFY(addCheck(*db, QStringLiteral("72"), QStringLiteral("2024-03-05 08:55:00"), QStringLiteral("I")));
    QVERIFY(addCheck(*db, QStringLiteral("72"), QStringLiteral("2024-03-05 19:15:00"), QStringLiteral("O")));
    const QString connection = db->connectionString();
    const QStringList approve{QStringLiteral("overtime"), QStringLiteral("approve"), QStringLiteral("72"), QStringLiteral("2024-03-05")};
    const struct
    {
        QStringList more;
        const char *said;
    } refusals[] = {
        {{QStringLiteral("--minutes"), QStringLiteral("0"), QStringLiteral("--reason"), QStringLiteral("盘点")}, "from 1 to 1440, not '0'"},
        {{QStringLiteral("--minutes"), QStringLiteral("30.5"), QStringLiteral("--reason"), QStringLiteral("盘点")}, "not '30.5'"},
        {{QStringLiteral("--reason"), QStringLiteral("盘点")}, "--minutes N is required."},
        {{QStringLiteral("--minutes"), QStringLiteral("50")}, "--reason TEXT is required with approve."},
    };
    for (const auto &refusal : refusals) {
        const Run refused = kvq(approve + refusal.more, connection);
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.err.contains(QString::fromUtf8(refusal.said)), qPrintable(refused.err));
    }
    const Run approved = kvq(approve + QStringList{QStringLiteral("--minutes"), QStringLiteral("50"), QStringLiteral("--reason"),
                                                   QStringLiteral("盘点")},
                             connection);
    QVERIFY2(approved.status == 0, qPrintable(approved.err));
    QVERIFY2(approved.out.startsWith("Overtime approval 1: employee 72 on 2024-03-05, 50 minutes"), approved.out.constData());
    const QStringList day{QStringLiteral("day"), QStringLiteral("72"), QStringLiteral("2024-03-05")};
    const Run told = kvq(day, connection);
    QVERIFY2(told.out.contains("overtime needs approval: 75 min measured, 50 min approved, 30 min counted"), told.out.constData());
    QVERIFY2(told.out.contains("75 min of overtime measured, 50 approved; overtime in units of 30 min: 30 min count"), told.out.constData());
    // Withdrawn, it stays listed with its reason, and the day counts none.
    QCOMPARE(kvq({QStringLiteral("overtime"), QStringLiteral("withdraw"), QStringLiteral("1"), QStringLiteral("--reason"),
                  QStringLiteral("批错了")},
                 connection)
                 .status,
             0);
    const Run listed = kvq({QStringLiteral("overtime"), QStringLiteral("list"), QStringLiteral("--format"), QStringLiteral("json")}, connection);
    const QJsonObject entry = QJsonDocument::fromJson(listed.out).array().first().toObject();
    QCOMPARE(entry.value(QStringLiteral("minutes")).toInt(), 50);
    QCOMPARE(entry.value(QStringLiteral("withdrawnReason")).toString(), QStringLiteral("批错了"));
    QVERIFY2(kvq(day, connection).out.contains("75 min measured, 0 min approved, 0 min counted"), "withdrawn");
}

void TestKvqSheet::rulesProblemsInTheLocale()
{
    // The path for the clerk to find, then what is wrong in the clerk's words.
    const QString file = m_dir.filePath(QStringLiteral("bad-rules.json"));
    writeTestFile(file, R"({"shifts": [{"name": "A", "start": "9:00", "end": "18:00"}]})");
    const QStringList check{QStringLiteral("rules"), QStringLiteral("check"), file};
    const Run chinese = kvq(check, QString(), QStringLiteral("zh_CN.UTF-8"));
    QCOMPARE(chinese.status, 2);
    QVERIFY2(chinese.err.contains(QStringLiteral("$.shifts[0].start: 班次“A”,上班时间:必须是HH:MM格式的时间")), qPrintable(chinese.err));
    const Run english = kvq(check);
    QVERIFY2(english.err.contains(QStringLiteral("$.shifts[0].start: must be a time as HH:MM (shift A)")), qPrintable(english.err));

    // The crews' keys have their Chinese field names too.
    writeTestFile(file, R"({"shifts": [{"name": "A", "start": "09:00", "end": "18:00"}], "rotations": [{"name": "R", "days": ["B"]}],
        "assignments": [{"team": "甲班", "rotation": "R", "from": "2024-01-01"}]})");
    const Run crews = kvq(check, QString(), QStringLiteral("zh_CN.UTF-8"));
    QCOMPARE(crews.status, 2);
    QVERIFY2(crews.err.contains(QStringLiteral("$.rotations[0].days[0]: 轮班的各天:没有这个班次")), qPrintable(crews.err));
    QVERIFY2(crews.err.contains(QStringLiteral("轮班第1天的日期:缺少此项")), qPrintable(crews.err));
}

void TestKvqSheet::namesFromTheRulesAreEscaped()
{
    // Names from a rules file and a lock's reason from the database reach a
    // terminal as escapes: no title set, no screen wiped, no line forged.
    const auto db = database(QStringLiteral("7"), 1);
    QVERIFY(db);
    const QString connection = db->connectionString();
    const QString rules = m_dir.filePath(QStringLiteral("escapes.json"));
    writeTestFile(rules, R"json({"shifts": [{"name": "Day\u001b]0;owned\u0007", "start": "09:00", "end": "18:00"}],
        "assignments": [{"department": 1, "shift": "Day\u001b]0;owned\u0007", "from": "2024-01-01", "restDays": ["sat", "sun"]}],
        "holidays": [{"date": "2024-03-01", "name": "Feast\u001b[2J"}],
        "workdays": [{"date": "2024-03-02", "name": "Make-up\r\nstatus present (forged)"}]})json");
    const Run imported = kvq({QStringLiteral("rules"), QStringLiteral("import"), rules}, connection);
    QVERIFY2(imported.status == 0, qPrintable(imported.err));
    for (const QString &date : {QStringLiteral("2024-03-01"), QStringLiteral("2024-03-02")}) {
        const Run day = kvq({QStringLiteral("day"), QStringLiteral("7"), date}, connection);
        QCOMPARE(day.status, 0);
        QVERIFY2(!day.out.contains('\x1b') && !day.out.contains('\x07') && !day.out.contains('\r'), day.out.constData());
        QVERIFY2(day.out.contains(date == u"2024-03-01" ? "Feast\\x1B[2J" : "Make-up\\x0D\\x0Astatus"), day.out.constData());
    }
    const QStringList month{QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--lock"),
                            QStringLiteral("--reason")};
    QCOMPARE(kvq(month + QStringList{QStringLiteral("payroll\x1b[2J\r\nkvq sheet: 2024-03 is not locked.")}, connection).status, 0);
    const Run again = kvq(month + QStringList{QStringLiteral("again")}, connection);
    QCOMPARE(again.status, 2);
    QVERIFY2(!again.err.contains(u'\x1b') && !again.err.contains(u'\r') && again.err.contains(QStringLiteral("payroll\\x1B[2J")),
             qPrintable(again.err));
}

QTEST_GUILESS_MAIN(TestKvqSheet)
#include "tst_kvqsheet.moc"
