#include "EditorFixture.h"

#include "editors/RulesExchange.h"

#include <QFile>

class TestRulesExchange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void badFileIsRefusedWithEveryPlace();
    void exportedFileReadsBackEqual();
};

void TestRulesExchange::badFileIsRefusedWithEveryPlace()
{
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    const QByteArray before = fixture.storedJson();
    int changed = 0;
    fixture.environment.rulesChanged = [&changed] { ++changed; };
    const QString path = fixture.dir.filePath(QStringLiteral("bad.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"shifts": [{"name": "A", "start": "9:00", "end": "18:00", "lateGrace": 2000}],
                  "assignments": [{"employee": "7", "shift": "B", "from": "2024-01-01"}]})");
    file.close();
    QVERIFY(!ImportRulesFrom(fixture.environment, nullptr, path));
    QCOMPARE(fixture.messages.size(), 1);
    QCOMPARE(fixture.messages[0].split(u'\n'),
             (QStringList{QStringLiteral("%1有3处错误,未导入,规则保持原样:").arg(path),
                          QStringLiteral("上班时间($.shifts[0].start):必须是HH:MM格式的时间"),
                          QStringLiteral("迟到宽限(分钟)($.shifts[0].lateGrace):必须是0到1440之间的整数"),
                          QStringLiteral("班次($.assignments[0].shift):没有这个班次")}));
    QCOMPARE(fixture.storedJson(), before);
    QCOMPARE(changed, 0);

    // A link to the file is not followed.
    fixture.messages.clear();
    const QString link = fixture.dir.filePath(QStringLiteral("link.json"));
    QVERIFY(QFile::link(path, link));
    QVERIFY(!ImportRulesFrom(fixture.environment, nullptr, link));
    QCOMPARE(fixture.messages.value(0), QStringLiteral("%1是符号链接,不是普通文件,未读取。").arg(link));
    QCOMPARE(fixture.storedJson(), before);
}

void TestRulesExchange::exportedFileReadsBackEqual()
{
    EditorFixture fixture;
    fixture.store(kDayShiftRules);
    const QString path = fixture.dir.filePath(QStringLiteral("out.json"));
    // A link at the name is replaced, never written through.
    const QString target = fixture.dir.filePath(QStringLiteral("target"));
    QVERIFY(QFile::link(target, path));
    QVERIFY(ExportRulesTo(fixture.environment, nullptr, path));
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("规则已导出到%1。").arg(path)});
    QVERIFY(!QFile::exists(target));
    QList<RulesProblem> problems;
    SmallFile file;
    const std::optional<SheetRules> rules = ReadRulesFile(path, &file, &problems);
    QVERIFY2(rules, qPrintable(RulesProblemsText(problems)));
    QCOMPARE(WriteRulesJson(*rules), fixture.storedJson());

    // And it goes back in as it came out.
    fixture.store(R"({"shifts": []})");
    fixture.messages.clear();
    QVERIFY(ImportRulesFrom(fixture.environment, nullptr, path));
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("已从%1导入规则:1个班次,1条排班。").arg(path)});
    QCOMPARE(fixture.storedJson(), WriteRulesJson(*rules));
}

QTEST_MAIN(TestRulesExchange)
#include "tst_rulesexchange.moc"
