#include "SheetCases.h"

#include "core/DayCalculation.h"
#include "core/ExportMemory.h"
#include "core/RulesFile.h"
#include "core/SheetJson.h"

#include <QCryptographicHash>
#include <QTest>

Q_DECLARE_METATYPE(SheetEmployee)
Q_DECLARE_METATYPE(DailyRow)

// The digest an export remembers is made from JSON text written straight
// into bytes: it must be the very bytes of the sheet's JSON form (less the
// later members that hold their neutral value), or every day stored before
// would count as changed, and a field left out would hide a change from
// --changed.
class TestExportMemory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameBytesAsTheJsonForm_data();
    void sameBytesAsTheJsonForm();
    void everyCaseOfTheTableGivesTheSameBytes();
    void dayOfTheOlderFormDigestsAsBefore_data();
    void dayOfTheOlderFormDigestsAsBefore();
    void dayStoredInTheOlderFormReadsBackAsBefore();
};

namespace {

const QDateTime kAt(QDate(2024, 3, 4), QTime(8, 55, 7), Qt::UTC);

QByteArray qtBytes(const SheetEmployee &employee, const DailyRow &day)
{
    return QJsonDocument(DigestedDayJson(DailyRowJson(employee, day))).toJson(QJsonDocument::Compact);
}

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

void compare(const SheetEmployee &employee, const DailyRow &day)
{
    QByteArray ours;
    DayResultJson(employee, day, ours);
    QCOMPARE(ours.contains("\"period\""), !DigestLeavesOut(day, LaterDayMember::Period));
    QCOMPARE(ours, qtBytes(employee, day));
    QCOMPARE(ResultDigest(employee, day), sha256(qtBytes(employee, day)));
}

} // namespace

void TestExportMemory::sameBytesAsTheJsonForm_data()
{
    QTest::addColumn<SheetEmployee>("employee");
    QTest::addColumn<DailyRow>("day");

    DailyRow rest;
    rest.date = QDate(2024, 3, 2);
    QTest::newRow("rest day, no department, nothing set")
        << SheetEmployee{QStringLiteral("9"), QString(), std::nullopt} << rest;

    DailyRow worked;
    worked.date = QDate(2024, 3, 4);
    worked.shift = QStringLiteral("白班");
    worked.status = DayStatus::Late;
    worked.in = kAt;
    worked.out = kAt.addSecs(9 * 3600);
    worked.lateMinutes = 7;
    worked.workedMinutes = 480;
    worked.overtimeMinutes = 45;
    worked.overtimeKind = OvertimeKind::Holiday;
    worked.punches = {SheetPunch{kAt, QStringLiteral("I"), PunchUse::In, std::nullopt},
                      SheetPunch{kAt.addSecs(60), QStringLiteral("O"), PunchUse::Merged, std::nullopt},
                      SheetPunch{kAt.addSecs(9 * 3600), QStringLiteral("O"), PunchUse::Out, std::nullopt}};
    worked.instance = ShiftInstance{kAt, kAt.addSecs(3600), kAt.addSecs(-7200), kAt.addSecs(7200)};
    worked.calendarNote = QStringLiteral("调休上班");
    worked.rule = QStringLiteral("late: in 7 minutes after the start, past the grace");
    QTest::newRow("working day with punches and its instance")
        << SheetEmployee{QStringLiteral("00012"), QStringLiteral("张三"), 3} << worked;

    DailyRow corrected = worked;
    corrected.status = DayStatus::HalfDay;
    corrected.absentHalfDays = 1;
    corrected.leave = LeaveTaken{QStringLiteral("事假"), HalfDay::Afternoon};
    corrected.punches[0].type.clear();
    corrected.punches[0].correction = CorrectionNote{
        123456789012, QStringLiteral("忘带卡 \"quoted\" back\\slash\nline"), QStringLiteral("clerk"), kAt.addDays(1)};
    QTest::newRow("a correction and half a day's leave")
        << SheetEmployee{QStringLiteral("7"), QStringLiteral("李四"), 0} << corrected;

    DailyRow odd = rest;
    odd.status = DayStatus::Leave;
    odd.absentHalfDays = 3;
    odd.leave = LeaveTaken{QStringLiteral("年假\t\r\b\f"), std::nullopt};
    odd.rule =
        QString(QChar(0x01)) + QChar(0x1f) + QChar(0x7f) + QStringLiteral("é€😀") + QChar(0xd800) + u'x' + QChar(0xdc00);
    odd.calendarNote = QString(QChar(0xd83d)); // half a pair at the end
    odd.shift = QStringLiteral("<&>'");
    QTest::newRow("control characters, half pairs, a day and a half")
        << SheetEmployee{QStringLiteral("\"1\""), QStringLiteral("\u202e"), -4} << odd;

    // Each source of a plan with its own fields.
    DailyRow rotated = rest;
    rotated.plan = PlanSource{PlanSource::Rotation, 7, {}};
    QTest::newRow("a rotation's rest day") << SheetEmployee{QStringLiteral("30"), QString(), 1} << rotated;
    DailyRow chosen = worked;
    chosen.plan = PlanSource{PlanSource::Chosen, 0, kAt};
    QTest::newRow("a shift chosen by a punch") << SheetEmployee{QStringLiteral("50"), QString(), 1} << chosen;
    DailyRow first = worked;
    first.plan = PlanSource{PlanSource::Default, 0, {}};
    QTest::newRow("the first candidate") << SheetEmployee{QStringLiteral("50"), QString(), 1} << first;
    DailyRow rostered = worked;
    rostered.plan = PlanSource{PlanSource::Roster, 0, {}};
    QTest::newRow("a roster's shift") << SheetEmployee{QStringLiteral("7"), QString(), 1} << rostered;
    DailyRow fixed = worked;
    fixed.plan = PlanSource{PlanSource::Assignment, 0, {}};
    QTest::newRow("a fixed week's day") << SheetEmployee{QStringLiteral("7"), QString(), 1} << fixed;

    // A day in its calendar month's period digests as before pay periods;
    // one in the next month's period says so.
    DailyRow calendar = worked;
    calendar.period = QStringLiteral("2024-03");
    QTest::newRow("the calendar month's period") << SheetEmployee{QStringLiteral("7"), QString(), 1} << calendar;
    DailyRow nextPeriod = worked;
    nextPeriod.date = QDate(2024, 2, 27);
    nextPeriod.period = QStringLiteral("2024-03");
    QTest::newRow("the next month's period") << SheetEmployee{QStringLiteral("7"), QString(), 1} << nextPeriod;
}

void TestExportMemory::sameBytesAsTheJsonForm()
{
    QFETCH(SheetEmployee, employee);
    QFETCH(DailyRow, day);
    compare(employee, day);
}

void TestExportMemory::everyCaseOfTheTableGivesTheSameBytes()
{
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(SheetCases::rulesFile(), &problems);
    QVERIFY2(rules, qPrintable(RulesProblemsText(problems)));
    const QDateTime now = SheetCases::timeOf(SheetCases::table().value(QStringLiteral("now")).toString());
    int days = 0;
    for (const QJsonValue &value : SheetCases::table().value(QStringLiteral("cases")).toArray()) {
        const QJsonObject sheetCase = value.toObject();
        const SheetEmployee employee{sheetCase.value(QStringLiteral("employee")).toString(), QStringLiteral("王五"),
                                     sheetCase.value(QStringLiteral("department")).toInt()};
        QList<EmployeePunch> punches;
        for (const SheetCases::Punch &punch : SheetCases::punchesOf(sheetCase))
            punches += EmployeePunch{punch.time, punch.type, std::nullopt};
        const QDate from = QDate::fromString(sheetCase.value(QStringLiteral("from")).toString(), Qt::ISODate);
        const QDate to = QDate::fromString(sheetCase.value(QStringLiteral("to")).toString(), Qt::ISODate);
        const std::optional<SheetRules> own = ReadRulesJson(SheetCases::rulesFile(sheetCase), &problems);
        QVERIFY2(own, qPrintable(RulesProblemsText(problems)));
        for (const DailyRow &day : ComputeDays(*own, employee, {}, punches, from, to, now)) {
            compare(employee, day);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(sheetCase.value(QStringLiteral("name")).toString()));
            ++days;
        }
    }
    QVERIFY(days > 0);
}

// A day exported before days had a plan was digested without one: the same
// day computed now, with the plan a fixed week or nothing gives it, must
// digest to the same, or every such day would read as changed. A plan that
// says more than the older form did is digested.
void TestExportMemory::dayOfTheOlderFormDigestsAsBefore_data()
{
    QTest::addColumn<DailyRow>("day");
    QTest::addColumn<bool>("asBefore"); // false: digested with what it says

    DailyRow working;
    working.date = QDate(2024, 3, 4);
    working.shift = QStringLiteral("白班");
    working.status = DayStatus::Present;
    working.in = kAt;
    working.out = kAt.addSecs(9 * 3600);
    working.workedMinutes = 480;
    working.punches = {SheetPunch{kAt, QStringLiteral("I"), PunchUse::In, std::nullopt},
                       SheetPunch{kAt.addSecs(9 * 3600), QStringLiteral("O"), PunchUse::Out, std::nullopt}};
    working.instance = ShiftInstance{kAt, kAt.addSecs(9 * 3600), kAt.addSecs(-7200), kAt.addSecs(7200)};
    working.rule = QStringLiteral("in and out within the shift's times");
    working.plan = PlanSource{PlanSource::Assignment, 0, {}};
    working.period = QStringLiteral("2024-03"); // its calendar month, as every day's before pay periods
    QTest::newRow("a fixed week's working day") << working << true;

    DailyRow rest;
    rest.date = QDate(2024, 3, 2);
    rest.shift = QStringLiteral("白班");
    rest.overtimeKind = OvertimeKind::Rest;
    rest.rule = QStringLiteral("a rest day without punches");
    rest.plan = PlanSource{PlanSource::Assignment, 0, {}};
    rest.period = QStringLiteral("2024-03");
    QTest::newRow("a fixed week's rest day") << rest << true;

    DailyRow none = rest;
    none.status = DayStatus::NoShift;
    none.overtimeKind.reset();
    none.plan.reset();
    QTest::newRow("a day nothing planned") << none << true;

    DailyRow rotated = rest;
    rotated.plan = PlanSource{PlanSource::Rotation, 7, {}};
    QTest::newRow("a rotation's day says more") << rotated << false;
    DailyRow nextPeriod = rest;
    nextPeriod.date = QDate(2024, 2, 27);
    QTest::newRow("a day of the next month's pay period says so") << nextPeriod << false;
}

void TestExportMemory::dayOfTheOlderFormDigestsAsBefore()
{
    QFETCH(DailyRow, day);
    QFETCH(bool, asBefore);
    const SheetEmployee employee{QStringLiteral("7"), QStringLiteral("张三"), 1};
    // The older form: the day's JSON as it was written before the later members came.
    QJsonObject older = DailyRowJson(employee, day);
    QVERIFY(older.contains(QStringLiteral("plan")));
    for (const LaterDayMember member : kLaterDayMembers)
        older.remove(LaterDayMemberKey(member));
    const QString olderDigest = sha256(QJsonDocument(older).toJson(QJsonDocument::Compact));
    if (asBefore)
        QCOMPARE(ResultDigest(employee, day), olderDigest);
    else
        QVERIFY(ResultDigest(employee, day) != olderDigest);
}

// A locked month keeps its days as stored: one stored before "plan" came
// reads back as the fixed week's, or as nothing planned, and compares equal
// with the same day computed now.
void TestExportMemory::dayStoredInTheOlderFormReadsBackAsBefore()
{
    const SheetEmployee employee{QStringLiteral("7"), QStringLiteral("张三"), 1};
    for (const DayStatus status : {DayStatus::Present, DayStatus::Rest, DayStatus::Holiday, DayStatus::NoShift, DayStatus::NotEmployed}) {
        DailyRow day;
        day.date = QDate(2024, 3, 4);
        day.status = status;
        const bool planned = status != DayStatus::NoShift && status != DayStatus::NotEmployed;
        if (planned)
            day.plan = PlanSource{PlanSource::Assignment, 0, {}};
        QJsonObject stored = DailyRowJson(employee, day);
        stored.remove(QStringLiteral("plan"));
        const std::optional<DailyRow> read = DailyRowFromJson(stored);
        QVERIFY(read);
        QCOMPARE(read->plan.has_value(), planned);
        QCOMPARE(DailyRowJson(employee, *read), DailyRowJson(employee, day));
        QCOMPARE(DigestedDayJson(stored), DigestedDayJson(DailyRowJson(employee, day)));
    }
}

QTEST_GUILESS_MAIN(TestExportMemory)
#include "tst_exportmemory.moc"
