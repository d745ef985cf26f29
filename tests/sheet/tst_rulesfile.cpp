#include "SheetCases.h"

#include "core/RulesFile.h"
#include "core/TextLimits.h"

#include <QBuffer>
#include <QTest>

namespace {

// Whether `whole` has every member of `part` with the same value, objects
// within arrays compared the same way.
bool holds(const QJsonValue &whole, const QJsonValue &part)
{
    if (part.isObject()) {
        const QJsonObject object = part.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!holds(whole.toObject().value(it.key()), it.value())) {
                qWarning() << "differs at" << it.key();
                return false;
            }
        }
        return whole.isObject();
    }
    if (part.isArray()) {
        const QJsonArray items = part.toArray();
        if (whole.toArray().size() != items.size())
            return false;
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (!holds(whole.toArray()[i], items[i]))
                return false;
        }
        return true;
    }
    return whole == part;
}

} // namespace

class TestRulesFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writtenRulesReadBackTheSame_data();
    void writtenRulesReadBackTheSame();
    void badRulesAreRefusedWithEveryPath_data();
    void badRulesAreRefusedWithEveryPath();
    void longFileIsRefusedUnread();
    void laterAssignmentWins();
    void assignmentHolidaysReadAndWriteBack_data();
    void assignmentHolidaysReadAndWriteBack();
    void hostileFilesAreRefusedWithTheirPaths_data();
    void hostileFilesAreRefusedWithTheirPaths();
    void errorFloodIsCountedPastTheNamed_data();
    void errorFloodIsCountedPastTheNamed();
    void bigSoundFileIsReadWhole();
    void lookupsFollowTheLists();
};

void TestRulesFile::writtenRulesReadBackTheSame_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("the table's rules") << SheetCases::rulesFile();
    QTest::newRow("pay periods from the 26th") << SheetCases::rulesFile({{QStringLiteral("rules"), QStringLiteral("rules-period.json")}});
}

void TestRulesFile::writtenRulesReadBackTheSame()
{
    QFETCH(QByteArray, file);
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(file, &problems);
    QVERIFY2(rules, qPrintable(RulesProblemsText(problems)));
    const QByteArray written = WriteRulesJson(*rules);
    const std::optional<SheetRules> again = ReadRulesJson(written, &problems);
    QVERIFY2(again, qPrintable(RulesProblemsText(problems)));
    QCOMPARE(WriteRulesJson(*again), written);
    // Nothing the file says is lost on the way (what it leaves out is
    // written with its default).
    QVERIFY(holds(QJsonDocument::fromJson(written).object(), QJsonDocument::fromJson(file).object()));
}

void TestRulesFile::badRulesAreRefusedWithEveryPath_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("paths");
    for (const QJsonValue &value : SheetCases::table().value(QStringLiteral("badRules")).toArray()) {
        const QJsonValue rules = value[QStringLiteral("rules")];
        const QByteArray json = value[QStringLiteral("text")].isString()
            ? value[QStringLiteral("text")].toString().toUtf8()
            : QJsonDocument::fromVariant(rules.toVariant()).toJson();
        QStringList paths;
        for (const QJsonValue &path : value[QStringLiteral("problems")].toArray())
            paths += path.toString();
        QTest::newRow(qPrintable(value[QStringLiteral("name")].toString())) << json << paths;
    }
}

void TestRulesFile::badRulesAreRefusedWithEveryPath()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, paths);
    QList<RulesProblem> problems;
    QVERIFY(!ReadRulesJson(json, &problems));
    QStringList found;
    for (const RulesProblem &problem : problems)
        found += problem.path;
    found.sort();
    paths.sort();
    QCOMPARE(found, paths);
}

void TestRulesFile::longFileIsRefusedUnread()
{
    QByteArray json = "{\"shifts\": []}";
    json += QByteArray(kMaxRulesFileBytes, ' ');
    QBuffer buffer(&json);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QList<RulesProblem> problems;
    QVERIFY(!ReadRulesDevice(&buffer, &problems));
    QVERIFY(problems.value(0).text.contains(u"longer than"));
}

void TestRulesFile::laterAssignmentWins()
{
    // Of two assignments that cover a day the later start wins, and an
    // employee's own wins over the department's.
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(R"({
        "shifts": [{"name": "A", "start": "09:00", "end": "18:00"}, {"name": "B", "start": "22:00", "end": "06:00"}],
        "assignments": [{"department": 1, "shift": "A", "from": "2024-01-01", "to": null},
                        {"department": 1, "shift": "B", "from": "2024-03-01", "to": "2024-03-31"},
                        {"employee": "7", "shift": "A", "from": "2024-01-01", "to": null}]})", &problems);
    QVERIFY2(rules, qPrintable(RulesProblemsText(problems)));
    QCOMPARE(rules->assignmentOn(QStringLiteral("8"), 1, QDate(2024, 2, 29))->shift, QStringLiteral("A"));
    QCOMPARE(rules->assignmentOn(QStringLiteral("8"), 1, QDate(2024, 3, 1))->shift, QStringLiteral("B"));
    QCOMPARE(rules->assignmentOn(QStringLiteral("8"), 1, QDate(2024, 4, 1))->shift, QStringLiteral("A"));
    QCOMPARE(rules->assignmentOn(QStringLiteral("7"), 1, QDate(2024, 3, 1))->shift, QStringLiteral("A"));
    QCOMPARE(rules->assignmentOn(QStringLiteral("8"), 2, QDate(2024, 3, 1)), nullptr);
}

void TestRulesFile::assignmentHolidaysReadAndWriteBack_data()
{
    QTest::addColumn<QByteArray>("members");
    QTest::addColumn<bool>("scheduled");
    QTest::newRow("not given") << QByteArray() << false;
    QTest::newRow("off") << QByteArray(R"(, "holidays": "off")") << false;
    QTest::newRow("scheduled") << QByteArray(R"(, "holidays": "scheduled")") << true;
}

// The default is not written, so that a file without it writes back as it was.
void TestRulesFile::assignmentHolidaysReadAndWriteBack()
{
    QFETCH(QByteArray, members);
    QFETCH(bool, scheduled);
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(R"({"shifts": [{"name": "A", "start": "09:00", "end": "18:00"}],
        "assignments": [{"employee": "7", "shift": "A", "from": "2024-01-01")" + members + "}]}", &problems);
    QVERIFY2(rules, qPrintable(RulesProblemsText(problems)));
    QCOMPARE(rules->assignments.first().holidaysScheduled, scheduled);
    const QJsonObject written = QJsonDocument::fromJson(WriteRulesJson(*rules)).object();
    const QJsonValue holidays = written[QStringLiteral("assignments")][0][QStringLiteral("holidays")];
    QCOMPARE(holidays, scheduled ? QJsonValue(QStringLiteral("scheduled")) : QJsonValue(QJsonValue::Undefined));
}

namespace {

QByteArray shiftJson(const QByteArray &members)
{
    return R"({"shifts": [{"name": "A", "start": "09:00", "end": "18:00")" + members + "}]}";
}

// A rules file of `count` items `item` in the array `key`, each item's "%1"
// its index; the items as close as a clerk's editor would leave them.
QByteArray manyItems(const char *key, int count, const QByteArray &item)
{
    QByteArray json = "{\"" + QByteArray(key) + "\": [";
    for (int i = 0; i < count; ++i) {
        if (i)
            json += ',';
        json += QByteArray(item).replace("%1", QByteArray::number(i));
    }
    return json + "]}";
}

QByteArray dateArray(int count, QDate first)
{
    QByteArray json = "[";
    for (int i = 0; i < count; ++i)
        json += (i ? ",{\"date\":\"" : "{\"date\":\"") + first.addDays(i).toString(Qt::ISODate).toLatin1() + "\",\"name\":\"d\"}";
    return json + "]";
}

} // namespace

void TestRulesFile::hostileFilesAreRefusedWithTheirPaths_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("paths");
    const QByteArray name100(kMaxRuleNameChars, 'n');
    const QByteArray kind50(kMaxLeaveKindChars, 'k');
    // A key given twice: the parser would keep the later value and say nothing.
    QTest::newRow("key twice") << shiftJson(R"(, "lateGrace": 5, "lateGrace": 600)") << QStringList{"$.shifts[0].lateGrace"};
    QTest::newRow("key three times") << shiftJson(R"(, "lateGrace": 5, "lateGrace": 6, "lateGrace": 7)")
                                     << QStringList{"$.shifts[0].lateGrace", "$.shifts[0].lateGrace"};
    QTest::newRow("key twice, once escaped") << shiftJson(R"(, "lateGrace": 5, "late\u0047race": 600)")
                                             << QStringList{"$.shifts[0].lateGrace"};
    QTest::newRow("list twice") << QByteArray(R"({"shifts": [], "holidays": [], "shifts": []})") << QStringList{"$.shifts"};
    QTest::newRow("key twice in a nested object")
        << shiftJson(R"(, "flexible": {"required": 480, "required": 1, "latestStart": "10:00"})")
        << QStringList{"$.shifts[0].flexible.required"};
    QTest::newRow("unknown key twice") << shiftJson(R"(, "colour": 1, "colour": 2)")
                                       << QStringList{"$.shifts[0].colour", "$.shifts[0].colour"};
    QTest::newRow("same key in two objects is no fault")
        << QByteArray(R"({"holidays": [{"date": "2024-01-01", "name": "a"}, {"date": "2024-01-02", "name": "b"}]})")
        << QStringList{};
    QTest::newRow("key text in a value is no key") << shiftJson(R"(, "pairing": "pairs", "breaks": [{"start": "12:00", "end": "13:00"}])")
                                                   << QStringList{};
    // Long texts: a leave kind, a shift's and a holiday's name.
    QTest::newRow("shift name at the limit") << QByteArray(R"({"shifts": [{"name": ")" + name100 + R"(", "start": "09:00", "end": "18:00"}]})")
                                             << QStringList{};
    QTest::newRow("shift name too long")
        << QByteArray(R"({"shifts": [{"name": ")" + name100 + R"(x", "start": "09:00", "end": "18:00"}]})")
        << QStringList{"$.shifts[0].name"};
    QTest::newRow("holiday name too long") << QByteArray(R"({"holidays": [{"date": "2024-01-01", "name": ")" + name100 + R"(x"}]})")
                                           << QStringList{"$.holidays[0].name"};
    QTest::newRow("workday name too long") << QByteArray(R"({"workdays": [{"date": "2024-01-01", "name": ")" + name100 + R"(x"}]})")
                                           << QStringList{"$.workdays[0].name"};
    QTest::newRow("leave kind at the limit")
        << QByteArray(R"({"leave": [{"employee": "7", "from": "2024-01-01", "to": "2024-01-01", "kind": ")" + kind50 + R"("}]})")
        << QStringList{};
    QTest::newRow("leave kind too long")
        << QByteArray(R"({"leave": [{"employee": "7", "from": "2024-01-01", "to": "2024-01-01", "kind": ")" + kind50 + R"(x"}]})")
        << QStringList{"$.leave[0].kind"};
    // A value that is not an object is told once, not again for each of its members.
    QTest::newRow("item not an object") << QByteArray(R"({"shifts": [1]})") << QStringList{"$.shifts[0]"};
}

void TestRulesFile::hostileFilesAreRefusedWithTheirPaths()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, paths);
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(json, &problems);
    QStringList found;
    for (const RulesProblem &problem : problems)
        found += problem.path;
    found.sort();
    QCOMPARE(found, paths);
    QCOMPARE(bool(rules), paths.isEmpty());
}

void TestRulesFile::errorFloodIsCountedPastTheNamed_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("first");
    // As long as a rules file may be: two bytes an item, each a problem.
    const int items = int(kMaxRulesFileBytes / 2) - 8;
    QTest::newRow("shifts that are no objects") << manyItems("shifts", items, "1") << qint64(items) << "$.shifts[0]";
    QTest::newRow("holidays that are no objects") << manyItems("holidays", items, "1") << qint64(items) << "$.holidays[0]";
    QTest::newRow("leave that is no objects") << manyItems("leave", items, "1") << qint64(items) << "$.leave[0]";
    QTest::newRow("one rest day word after another")
        << QByteArray(R"({"shifts": [{"name": "A", "start": "09:00", "end": "18:00"}], "assignments": [{"employee": "7", "shift": "A", "from": "2024-01-01", "restDays": [)"
                      + manyItems("x", 200000, "\"mon\"").mid(7).chopped(2) + "]}]}")
        << qint64(200000 - 1) << "$.assignments[0].restDays[1]";
    QTest::newRow("the same key again and again") << "{" + manyItems("x", 200000, "\"k\":1").mid(7).chopped(2) + "}"
                                                  << qint64(200000 - 1 + 1) << "$.k";
    QTest::newRow("the same holiday again and again")
        << manyItems("holidays", 200000, R"({"date":"2024-01-01"})") << qint64(200000 - 1) << "$.holidays[1].date";
}

void TestRulesFile::errorFloodIsCountedPastTheNamed()
{
    QFETCH(QByteArray, json);
    QFETCH(qint64, count);
    QFETCH(QString, first);
    QList<RulesProblem> problems;
    QVERIFY(!ReadRulesJson(json, &problems));
    QCOMPARE(problems.size(), kNamedRulesProblems + 1);
    QCOMPARE(problems.first().path, first);
    QCOMPARE(problems.last().fault, RulesFault::MoreProblems);
    QCOMPARE(RulesProblemCount(problems), count);
    QVERIFY(RulesProblemsText(problems).endsWith(QStringLiteral("$: has %1 more problems, not named here").arg(count - kNamedRulesProblems)));
}

void TestRulesFile::bigSoundFileIsReadWhole()
{
    // 180,000 holidays and as many make-up workdays after them: every date
    // checked against every other, once each.
    constexpr int days = 180000;
    const QByteArray json = "{\"holidays\": " + dateArray(days, QDate(1500, 1, 1)) + ", \"workdays\": "
        + dateArray(days, QDate(1500, 1, 1).addDays(days)) + "}";
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(json, &problems);
    QVERIFY2(rules, qPrintable(RulesProblemsText(problems.mid(0, 3))));
    QCOMPARE(rules->holidays.size(), days);
    QCOMPARE(rules->workdays.size(), days);
    QCOMPARE(rules->holidayOn(QDate(1500, 1, 1).addDays(days - 1)), &rules->holidays.last());
    QCOMPARE(rules->workdayOn(QDate(1500, 1, 1).addDays(days)), &rules->workdays.first());
    QCOMPARE(rules->holidayOn(QDate(1500, 1, 1).addDays(days)), nullptr);
    // One holiday listed again at the end, and a workday that is a holiday.
    SheetRules wrong = *rules;
    wrong.holidays += rules->holidays.first();
    wrong.workdays.last().date = QDate(1500, 1, 1);
    QStringList paths;
    for (const RulesProblem &problem : CheckRules(wrong))
        paths += problem.path;
    QCOMPARE(paths, (QStringList{QStringLiteral("$.holidays[%1].date").arg(days), QStringLiteral("$.workdays[%1].date").arg(days - 1)}));
}

void TestRulesFile::lookupsFollowTheLists()
{
    // The lookups answer for the lists as they are now, changed or copied,
    // and of two entries for one date or name the first listed.
    SheetRules rules;
    rules.holidays = {{QDate(2024, 1, 1), QStringLiteral("first")}, {QDate(2024, 1, 1), QStringLiteral("second")}};
    Shift shift;
    shift.name = QStringLiteral("A");
    rules.shifts = {shift, shift};
    QCOMPARE(rules.holidayOn(QDate(2024, 1, 1))->name, QStringLiteral("first"));
    QCOMPARE(rules.shiftNamed(QStringLiteral("A")), &rules.shifts.first());
    const SheetRules before = rules;
    rules.holidays[0].date = QDate(2024, 1, 2);
    rules.workdays += NamedDate{QDate(2024, 1, 6), QStringLiteral("make-up")};
    QCOMPARE(rules.holidayOn(QDate(2024, 1, 1))->name, QStringLiteral("second"));
    QCOMPARE(rules.holidayOn(QDate(2024, 1, 2))->name, QStringLiteral("first"));
    QCOMPARE(rules.workdayOn(QDate(2024, 1, 6))->name, QStringLiteral("make-up"));
    QCOMPARE(before.holidayOn(QDate(2024, 1, 1))->name, QStringLiteral("first"));
    QCOMPARE(before.holidayOn(QDate(2024, 1, 2)), nullptr);
    QCOMPARE(before.workdayOn(QDate(2024, 1, 6)), nullptr);
    rules.assignments = {Assignment{1, {}, QStringLiteral("A"), QDate(2024, 1, 1), {}, {}}};
    QCOMPARE(rules.assignmentOn(QStringLiteral("7"), 1, QDate(2024, 1, 1)), &rules.assignments.first());
    rules.assignments.first().from = QDate(2024, 2, 1);
    QCOMPARE(rules.assignmentOn(QStringLiteral("7"), 1, QDate(2024, 1, 1)), nullptr);
}

QTEST_GUILESS_MAIN(TestRulesFile)
#include "tst_rulesfile.moc"
