/*
 * Computes the days of each case in a JSON table and checks three views of them: the daily rows,
 * the month's totals and the rule that decided each day, put into Chinese words. Separate tests
 * cover days without punches, a month joined halfway, and the wording of single rules and plans.
 * Qt Test calls initTestCase first, and the shared rules and fixed "now" it loads are used by the
 * later tests and even by one of the data functions. The table test reads its rules anew for each
 * case.
 */
#include "SheetCaseLeave.h"
#include "SheetCases.h"

#include "core/DayCalculation.h"
#include "core/RuleInWords.h"
#include "text/LanguageFile.h"
#include "core/RulesFile.h"
#include "core/SheetJson.h"

#include <QRegularExpression>
#include <QTest>

// The table of cases, computed directly by the core.
Q_DECLARE_METATYPE(DailyRow)

class TestDayCalculation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void tableOfCases_data();
    void tableOfCases();
    void everyDayExplainsItself();
    void totalsOwnOnlyTheEmployedDays();
    void ruleInWords_data();
    void ruleInWords();
    void planInWords_data();
    void planInWords();

private:
    // The rules of the plain rules file, for the tests that do not read a case's own; set once in
    // initTestCase and not changed afterwards.
    SheetRules m_rules;
    // The table's moment of computing, used in place of the clock so that the results stay the
    // same on any day.
    QDateTime m_now;
};

void TestDayCalculation::initTestCase()
{
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(SheetCases::rulesFile(), &problems);
    QVERIFY2(rules, qPrintable(RulesProblemsText(problems)));
    m_rules = *rules;
    m_now = SheetCases::timeOf(SheetCases::table().value(QStringLiteral("now")).toString());
}

void TestDayCalculation::tableOfCases_data()
{
    QTest::addColumn<QJsonObject>("sheetCase");
    for (const QJsonValue &value : SheetCases::table().value(QStringLiteral("cases")).toArray())
        QTest::newRow(qPrintable(value[QStringLiteral("name")].toString())) << value.toObject();
}

// Builds the employee, punches and leave from the case's JSON, computes the days once, and in that
// one pass collects the rows, the totals and the check of the words.
void TestDayCalculation::tableOfCases()
{
    QFETCH(QJsonObject, sheetCase);
    SheetEmployee employee{sheetCase.value(QStringLiteral("employee")).toString(), QString(),
                                 sheetCase.value(QStringLiteral("department")).toInt(), SheetCases::departmentName(sheetCase),
                                 SheetCases::dateOf(sheetCase, QStringLiteral("hired")),
                                 SheetCases::dateOf(sheetCase, QStringLiteral("left")),
                                 sheetCase.value(QStringLiteral("team")).toString()};
    for (const auto &[date, shift] : SheetCases::rosterOf(sheetCase))
        employee.roster.insert(date, shift);
    // Approvals for the same date add up: 30 and 20 minutes make 50.
    for (const auto &[date, minutes] : SheetCases::approvalsOf(sheetCase))
        employee.approvedOvertime[date] += minutes;
    QList<EmployeePunch> punches;
    for (const SheetCases::Punch &punch : SheetCases::punchesOf(sheetCase))
        punches += EmployeePunch{punch.time, punch.type, std::nullopt};
    // Numbers the corrections 1, 2, 3 in the order of the table, as the increment comes before the
    // use. A correction has an empty punch type and carries a note, which the punches above do
    // not.
    qint64 id = 0;
    for (const QJsonValue &value : sheetCase.value(QStringLiteral("corrections")).toArray())
        punches += EmployeePunch{SheetCases::timeOf(value[QStringLiteral("time")].toString()), QString(),
                                 CorrectionNote{++id, value[QStringLiteral("reason")].toString(), QStringLiteral("tester"), m_now}};
    // The corrections were appended behind the punches and must be merged by time before the
    // calculation. The sort is stable: with a punch and a correction both at 09:00, the punch
    // stays first, so the result does not depend on the sorting.
    std::stable_sort(punches.begin(), punches.end(), [](const EmployeePunch &a, const EmployeePunch &b) { return a.time < b.time; });
    const QList<LeaveEntry> leave = SheetCases::leaveOf(sheetCase, employee.userid);
    const QDate from = QDate::fromString(sheetCase.value(QStringLiteral("from")).toString(), Qt::ISODate);
    const QDate to = QDate::fromString(sheetCase.value(QStringLiteral("to")).toString(), Qt::ISODate);
    QList<RulesProblem> problems;
    // Read with the case itself as argument, unlike m_rules, so the days and the overtime cap
    // below follow the rules that belong to this case.
    const std::optional<SheetRules> rules = ReadRulesJson(SheetCases::rulesFile(sheetCase), &problems);
    QVERIFY2(rules, qPrintable(RulesProblemsText(problems)));
    QJsonArray rows;
    MonthRow totals;
    const LanguageFile builtInWords{QString()};
    for (const DailyRow &row : ComputeDays(*rules, employee, leave, punches, from, to, m_now)) {
        rows += DailyRowJson(employee, row);
        totals.add(row);
        // The window shows every rule in Chinese: no clause is left in English.
        const QString words = RuleInWords(row.rule, builtInWords);
        // Two Latin letters in a row count as an English remainder. Digits, dates and a single
        // letter pass. The failure text shows the rule beside its words, which points to the
        // clause that was not translated.
        QVERIFY2(!words.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}"))), qPrintable(row.rule + QStringLiteral(" -> ") + words));
    }
    const QString mismatch = SheetCases::mismatch(rows, sheetCase.value(QStringLiteral("expect")).toArray());
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    // Compared only where the case lists it; the other cases say nothing about days per shift.
    if (sheetCase.contains(QStringLiteral("shiftDays")))
        QCOMPARE(MonthRowJson(employee, totals).value(QStringLiteral("shiftDays")), sheetCase.value(QStringLiteral("shiftDays")));
    // Comes after the loop, because the cap is judged on the whole period's overtime, and before
    // the totals are compared, so that the mark is part of them.
    totals.markOverCap(m_rules.overtimeCapHours);
    const QString totalsProblems = SheetCases::totalsMismatch(MonthRowJson(employee, totals), sheetCase);
    QVERIFY2(totalsProblems.isEmpty(), qPrintable(totalsProblems));
}

// Computes every case's period again with no leave and no punches, and with the shared rules. The
// roster, team and approvals of the case are left out too, so the results differ from the table's
// expectations and only their form is checked.
void TestDayCalculation::everyDayExplainsItself()
{
    // Every status of the table comes with the rule that decided it, and a
    // working day with its shift instance and window.
    for (const QJsonValue &value : SheetCases::table().value(QStringLiteral("cases")).toArray()) {
        const SheetEmployee employee{value[QStringLiteral("employee")].toString(), QString(),
                                     value[QStringLiteral("department")].toInt(), QString(),
                                     SheetCases::dateOf(value.toObject(), QStringLiteral("hired")),
                                     SheetCases::dateOf(value.toObject(), QStringLiteral("left"))};
        const QDate from = QDate::fromString(value[QStringLiteral("from")].toString(), Qt::ISODate);
        const QDate to = QDate::fromString(value[QStringLiteral("to")].toString(), Qt::ISODate);
        for (const DailyRow &row : ComputeDays(m_rules, employee, {}, {}, from, to, m_now)) {
            QVERIFY2(!row.rule.isEmpty(), qPrintable(row.date.toString(Qt::ISODate)));
            // Holds in both directions: a day of one of these four statuses must have no shift
            // instance, and a day of any other status must have one.
            QCOMPARE(row.instance.has_value(),
                     row.status != DayStatus::Rest && row.status != DayStatus::Holiday && row.status != DayStatus::NoShift
                         && row.status != DayStatus::NotEmployed);
        }
    }
}

void TestDayCalculation::totalsOwnOnlyTheEmployedDays()
{
    // Hired on Friday 2024-03-15 and never punching: 11 of March's 21 working
    // days are due and absent; the days before are owed and counted nowhere.
    SheetEmployee employee{QStringLiteral("7"), QString(), 1};
    employee.hired = QDate(2024, 3, 15);
    // Eleven hours on the day before joining. If they leaked into the totals, the worked minutes,
    // the overtime or the present half days below would not be 0.
    const QList<EmployeePunch> before{{QDateTime(QDate(2024, 3, 14), QTime(9, 0), Qt::UTC), QStringLiteral("I"), std::nullopt},
                                      {QDateTime(QDate(2024, 3, 14), QTime(20, 0), Qt::UTC), QStringLiteral("O"), std::nullopt}};
    MonthRow totals;
    for (const DailyRow &row : ComputeDays(m_rules, employee, {}, before, QDate(2024, 3, 1), QDate(2024, 3, 31), m_now)) {
        // Also checked both ways: 1 to 14 March must be NotEmployed, and no day from the 15th on
        // may be.
        QCOMPARE(row.status == DayStatus::NotEmployed, row.date < employee.hired);
        totals.add(row);
    }
    // Friday the 15th, then 18 to 22 and 25 to 29 March: 1 + 5 + 5 = 11.
    QCOMPARE(totals.workingDaysDue, 11);
    // Absence is counted in half days, so 11 whole days make 22.
    QCOMPARE(totals.absentHalfDays, 22);
    QCOMPARE(totals.workedMinutes, 0);
    QCOMPARE(totals.overtimeWeekday + totals.overtimeRest + totals.overtimeHoliday, 0);
    QCOMPARE(totals.presentHalfDays, 0);
}

// Each row pairs a rule as the calculation writes it with its Chinese text. The wording must match
// to the character, so a change to a rule's English text needs a change here and in the
// translation.
void TestDayCalculation::ruleInWords_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("words");
    QTest::newRow("late, its parts reordered")
        << QStringLiteral("in 2024-03-04 09:16:00 is 16 min after 2024-03-04 09:00:00 (grace 5 min)")
        << QStringLiteral("签到2024-03-04 09:16:00比2024-03-04 09:00:00晚16分钟(宽限5分钟)");
    // Clauses are parted by a semicolon and translated one by one. The leave type is data and
    // passes through as it stands, while "pm" is a word of the rule and becomes 下午.
    QTest::newRow("two clauses")
        << QStringLiteral("no punch in the window 2024-03-04 07:00:00 to 2024-03-04 22:00:00; half-day leave (病假, pm)")
        << QStringLiteral("打卡时段2024-03-04 07:00:00至2024-03-04 22:00:00内没有打卡;半天请假(病假,下午)");
    QTest::newRow("a day of rest") << QStringLiteral("a rest day: the 125 minutes worked are overtime")
                                   << QStringLiteral("休息日:工作的125分钟都计为加班");
    QTest::newRow("before joining") << QStringLiteral("not employed: before the joining date 2024-03-13")
                                    << QStringLiteral("未在职:早于入职日期2024-03-13");
    QTest::newRow("after leaving") << QStringLiteral("not employed: after the leaving date 2024-03-15")
                                   << QStringLiteral("未在职:晚于离职日期2024-03-15");
    QTest::newRow("no shift: worked, not overtime")
        << QStringLiteral("a day without a shift: the 270 minutes worked are worked time, not overtime")
        << QStringLiteral("无班次的日子:工作的270分钟计为工作时间,不计加班");
    // The day number stands before the rotation's name in the rule and behind it in the Chinese
    // text, so the two values change places.
    QTest::newRow("a rotation's day")
        << QStringLiteral("a rest day without punches; day 7 of the rotation 四班三倒")
        << QStringLiteral("休息日,没有打卡;轮班四班三倒的第7天");
    QTest::newRow("a shift chosen by a punch")
        << QStringLiteral("in 2024-11-05 13:50:00 and out 2024-11-05 22:02:00 within the shift's times; the shift 中班 chosen by the punch at 2024-11-05 13:50:00")
        << QStringLiteral("签到2024-11-05 13:50:00、签退2024-11-05 22:02:00都在班次时间内;班次中班由2024-11-05 13:50:00的打卡选定");
    QTest::newRow("the first candidate")
        << QStringLiteral("no punch chose among the candidate shifts: the first, 早班")
        << QStringLiteral("没有打卡选定候选班次:取第一个,早班");
    // Four clauses in one rule. Of the 135 minutes measured only the 50 approved can count, and
    // whole units of 30 leave 30. The setting's name, overtimeBeforeStart, must vanish from the
    // words, or the check for Latin letters in the table test would fail.
    QTest::newRow("early in, approval and units")
        << QStringLiteral("in 2024-03-04 08:00:00 and out 2024-03-04 19:15:00 within the shift's times; "
                          "in 2024-03-04 08:00:00 is 60 min before the start 2024-03-04 09:00:00: overtime (overtimeBeforeStart 30); "
                          "135 min of overtime measured, 50 approved; overtime in units of 30 min: 30 min count")
        << QStringLiteral("签到2024-03-04 08:00:00、签退2024-03-04 19:15:00都在班次时间内;"
                          "签到2024-03-04 08:00:00比上班时间2024-03-04 09:00:00早60分钟:计为加班(提前30分钟起计);"
                          "测得加班135分钟,已审批50分钟;加班以30分钟为单位:计30分钟");
    // "none approved" is a wording of its own, not a number of 0 minutes, and needs its own
    // translation.
    QTest::newRow("overtime not approved")
        << QStringLiteral("a rest day: the 130 minutes worked are overtime; 130 min of overtime measured, none approved")
        << QStringLiteral("休息日:工作的130分钟都计为加班;测得加班130分钟,未经审批");
    QTest::newRow("a holiday worked by a plan that holds on holidays")
        << QStringLiteral("a rest day of a holiday break: the 480 minutes worked are overtime; the assignment's plan holds on listed holidays")
        << QStringLiteral("假期中的休息日:工作的480分钟都计为加班;该班次安排在节假日照常上班");
    // A clause without a translation comes back unchanged rather than empty, so no information is
    // lost. In the table test such a remainder is caught by its Latin letters.
    QTest::newRow("unknown clause kept") << QStringLiteral("something new") << QStringLiteral("something new");
}

void TestDayCalculation::ruleInWords()
{
    QFETCH(QString, rule);
    QFETCH(QString, words);
    QCOMPARE(RuleInWords(rule, LanguageFile(QString())), words);
}

// Builds the days by hand instead of computing them, setting only the fields a wording needs. It
// reads m_rules, which works because initTestCase has run before any data function.
void TestDayCalculation::planInWords_data()
{
    QTest::addColumn<DailyRow>("day");
    QTest::addColumn<QString>("words");
    const QDateTime at(QDate(2024, 11, 5), QTime(13, 50), Qt::UTC);
    DailyRow working;
    working.shift = QStringLiteral("白班");
    working.status = DayStatus::Present;
    // The shift name set above must exist in the shared rules file, since the result of the lookup
    // is dereferenced.
    working.instance = ShiftInstanceOn(*m_rules.shiftNamed(working.shift), QDate(2024, 3, 4));
    working.plan = PlanSource{PlanSource::Assignment, 0, {}};
    QTest::newRow("a fixed week's working day") << working << QStringLiteral("计划:班次安排的固定周班,班次白班");
    // Copies the working day and replaces the shift's name and the plan only. The instance is
    // still that of 白班 on 4 March, yet the words must name 中班 and the punch of 5 November.
    DailyRow chosen = working;
    chosen.shift = QStringLiteral("中班");
    chosen.plan = PlanSource{PlanSource::Chosen, 0, at};
    QTest::newRow("a chosen candidate") << chosen << QStringLiteral("计划:候选班次中由2024-11-05 13:50:00的打卡选定,班次中班");
    DailyRow rotationRest;
    // Has no shift name, so the plan must end in 休息 where the earlier rows name a shift.
    rotationRest.plan = PlanSource{PlanSource::Rotation, 7, {}};
    QTest::newRow("a rotation's rest") << rotationRest << QStringLiteral("计划:轮班周期的第7天,休息");
    // A holiday's shift is not worked: the day says the holiday.
    DailyRow holiday;
    holiday.shift = QStringLiteral("夜班");
    holiday.status = DayStatus::Holiday;
    holiday.plan = PlanSource{PlanSource::Roster, 0, {}};
    // The words keep the roster as the source of the plan but must not mention 夜班.
    QTest::newRow("the roster's rest on a holiday") << holiday << QStringLiteral("计划:排班表当天的安排,节假日休息");
    // No plan source is set here; the NoShift status is the only field given.
    DailyRow none;
    none.status = DayStatus::NoShift;
    QTest::newRow("nothing planned") << none << QStringLiteral("计划:无,没有班次安排或排班表覆盖这一天");
}

void TestDayCalculation::planInWords()
{
    QFETCH(DailyRow, day);
    QFETCH(QString, words);
    QCOMPARE(PlanInWords(day, LanguageFile(QString())), words);
}

// Starts the tests with a QCoreApplication, so they run without a display.
QTEST_GUILESS_MAIN(TestDayCalculation)
#include "tst_daycalculation.moc"
