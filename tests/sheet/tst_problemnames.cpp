#include "core/ProblemNames.h"

#include <QTest>

// What a problem of the rules concerns, named from the rules file itself,
// even one so wrong that it gives no rules.
class TestProblemNames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void eachPartIsNamed_data();
    void eachPartIsNamed();
    void editorsRulesAreNamedAsTheirFile();
};

namespace {

const QByteArray kRules = R"({
    "shifts": [{"name": "夜班", "start": "22:00", "end": "25:00"}, {"start": "08:00", "end": "17:00"}],
    "assignments": [
        {"employee": "15", "shift": "夜班", "from": "2024-08-01", "to": "2024-07-01", "restDays": []},
        {"department": 3, "shift": "白班", "from": "2024-08-01", "to": null, "restDays": []},
        {"employee": "99", "shift": 7, "from": "someday", "to": null, "restDays": []},
        {"employee": {"x": 1}}],
    "holidays": [{"date": "2024-10-01", "name": "国庆节"}, {"date": "2024-10-01", "name": "国庆节"}],
    "workdays": [{"date": "2024-10-12", "name": "调休上班"}],
    "leave": [{"employee": "15", "from": "2024-08-05", "to": "2024-08-06", "kind": "病假", "half": "am"}],
    "dayStart": "4:00"
})";

} // namespace

void TestProblemNames::eachPartIsNamed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("line"); // kvq's

    const auto row = [](const char *name, const char *path, const char *line) { QTest::newRow(name) << path << line; };
    row("shift", "$.shifts[0].end", "$.shifts[0].end: must be a time as HH:MM (shift 夜班)");
    row("shift without a name", "$.shifts[1].name", "$.shifts[1].name: must be a time as HH:MM (shift number 2)");
    row("employee's assignment, named from Userinfo", "$.assignments[0].to",
        "$.assignments[0].to: must be a time as HH:MM (assignment: employee 15 (王五), from 2024-08-01, shift 夜班)");
    row("department's assignment", "$.assignments[1].shift",
        "$.assignments[1].shift: must be a time as HH:MM (assignment: department 3, from 2024-08-01, shift 白班)");
    row("values of the wrong kind are left out", "$.assignments[2].from",
        "$.assignments[2].from: must be a time as HH:MM (assignment: employee 99)");
    row("nothing to name", "$.assignments[3]", "$.assignments[3]: must be a time as HH:MM (assignment number 4)");
    row("past the list", "$.assignments[9]", "$.assignments[9]: must be a time as HH:MM (assignment number 10)");
    row("holiday", "$.holidays[1].date", "$.holidays[1].date: must be a time as HH:MM (holiday 2024-10-01 国庆节)");
    row("make-up workday", "$.workdays[0].date", "$.workdays[0].date: must be a time as HH:MM (make-up workday 2024-10-12 调休上班)");
    row("leave", "$.leave[0].half", "$.leave[0].half: must be a time as HH:MM (leave: employee 15 (王五), from 2024-08-05, 病假)");
    row("the rules themselves", "$.dayStart", "$.dayStart: must be a time as HH:MM");
}

void TestProblemNames::eachPartIsNamed()
{
    QFETCH(QString, path);
    QFETCH(QString, line);
    const ProblemNames names(kRules, {{QStringLiteral("15"), QStringLiteral("王五")}});
    QCOMPARE(names.line(MakeRulesProblem(path, RulesFault::NotATime)), line);

}

void TestProblemNames::editorsRulesAreNamedAsTheirFile()
{
    SheetRules rules;
    rules.assignments += Assignment{std::nullopt, QStringLiteral("15"), QStringLiteral("夜班"), QDate(2024, 8, 1), QDate(), {}};
    const ProblemSubject subject =
        ProblemNames(rules, {{QStringLiteral("15"), QStringLiteral("王五")}}).subjectOf(MakeRulesProblem(QStringLiteral("$.assignments[0].shift"), RulesFault::UnknownShift));
    QCOMPARE(subject.part, ProblemSubject::Part::Assignment);
    QCOMPARE(subject.shift, QStringLiteral("夜班"));
    QCOMPARE(subject.employeeName, QStringLiteral("王五"));
    QCOMPARE(subject.date, QDate(2024, 8, 1));
    QCOMPARE(subject.field, QStringLiteral("shift"));
}

QTEST_GUILESS_MAIN(TestProblemNames)
#include "tst_problemnames.moc"
