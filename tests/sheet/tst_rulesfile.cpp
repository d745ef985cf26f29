#include "SheetCases.h"

#include "core/RulesFile.h"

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
    void writtenRulesReadBackTheSame();
    void badRulesAreRefusedWithEveryPath_data();
    void badRulesAreRefusedWithEveryPath();
    void longFileIsRefusedUnread();
    void laterAssignmentWins();
};

void TestRulesFile::writtenRulesReadBackTheSame()
{
    QList<RulesProblem> problems;
    const std::optional<SheetRules> rules = ReadRulesJson(SheetCases::rulesFile(), &problems);
    QVERIFY2(rules, qPrintable(RulesProblemsText(problems)));
    const QByteArray written = WriteRulesJson(*rules);
    const std::optional<SheetRules> again = ReadRulesJson(written, &problems);
    QVERIFY2(again, qPrintable(RulesProblemsText(problems)));
    QCOMPARE(WriteRulesJson(*again), written);
    // Nothing the file says is lost on the way (what it leaves out is
    // written with its default).
    QVERIFY(holds(QJsonDocument::fromJson(written).object(), QJsonDocument::fromJson(SheetCases::rulesFile()).object()));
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

QTEST_GUILESS_MAIN(TestRulesFile)
#include "tst_rulesfile.moc"
