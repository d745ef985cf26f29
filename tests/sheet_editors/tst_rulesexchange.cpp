#include "EditorFixture.h"

#include "editors/RulesExchange.h"

#include "core/RulesHistory.h"
#include "core/SheetJson.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

class TestRulesExchange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void badFileIsRefusedWithEveryPlace();
    void exportedFileReadsBackEqual();
    void importAsksWithWhatItReplaces();
    void versionIsRestoredFromTheHistory();

private:
    // Every version stored as "number who time".
    static QStringList history(EditorFixture &fixture);
};

namespace {

// Rules of every part: a shift, an assignment, two holidays, a make-up workday, a leave.
const QByteArray kEveryPart = R"({
    "shifts": [{"name": "夜班", "start": "22:00", "end": "06:00", "checkInOpens": 120, "checkOutCloses": 240}],
    "assignments": [{"employee": "15", "shift": "夜班", "from": "2024-01-01", "to": null, "restDays": []}],
    "holidays": [{"date": "2024-05-01", "name": "劳动节"}, {"date": "2024-05-02", "name": "劳动节"}],
    "workdays": [{"date": "2024-04-28", "name": "调休"}],
    "leave": [{"employee": "15", "from": "2024-05-06", "to": "2024-05-06", "kind": "事假"}]
})";

} // namespace

QStringList TestRulesExchange::history(EditorFixture &fixture)
{
    DatabaseError error;
    bool tablesFailed = false;
    std::optional<SheetDatabase> opened = OpenSheetDatabase(fixture.environment.database, &error, &tablesFailed);
    QList<RulesVersion> versions;
    if (!opened || !RulesHistory(*opened->database).list(&versions, &error))
        qFatal("%s", qPrintable(error.text));
    QStringList lines;
    for (const RulesVersion &version : versions)
        lines += QStringLiteral("%1 %2 %3").arg(version.number).arg(version.storedBy, SheetTimeText(version.storedAt));
    return lines;
}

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
                          QStringLiteral("班次“A”,上班时间:必须是HH:MM格式的时间"),
                          QStringLiteral("班次“A”,迟到宽限(分钟):必须是0到1440之间的整数"),
                          QStringLiteral("员工7自2024-01-01起的B排班,班次:没有这个班次")}));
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
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("已从%1导入规则,保存为第3版:1个班次,1条排班,0个节假日,0个调休上班日,0条请假。").arg(path)});
    QCOMPARE(fixture.storedJson(), WriteRulesJson(*rules));
}

void TestRulesExchange::importAsksWithWhatItReplaces()
{
    EditorFixture fixture;
    fixture.store(kEveryPart);
    const QByteArray before = fixture.storedJson();
    const QString standing = history(fixture).value(0);
    int changed = 0;
    fixture.environment.rulesChanged = [&changed] { ++changed; };
    const QString path = fixture.dir.filePath(QStringLiteral("day.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kDayShiftRules);
    file.close();

    // Cancel: the question told every part before and after; nothing is stored.
    fixture.answer = false;
    QVERIFY(!ImportRulesFrom(fixture.environment, nullptr, path));
    QCOMPARE(fixture.questions.size(), 1);
    QCOMPARE(fixture.questions[0].split(u'\n'),
             (QStringList{QStringLiteral("导入%1将替换数据库中的第1版规则(test于%2保存)。旧规则保留在规则历史中,可以恢复。")
                              .arg(path, standing.section(u' ', 2)),
                          QString(), QStringLiteral("替换前 → 替换后:"), QStringLiteral("班次:1 → 1"),
                          QStringLiteral("排班:1 → 1"), QStringLiteral("节假日:2 → 0"), QStringLiteral("调休上班日:1 → 0"),
                          QStringLiteral("请假:1 → 0"), QString(), QStringLiteral("确定保存吗?")}));
    QVERIFY(fixture.messages.isEmpty());
    QCOMPARE(fixture.storedJson(), before);
    QCOMPARE(history(fixture), QStringList{standing});
    QCOMPARE(changed, 0);

    // Another clerk stores rules while the question is open: nothing of
    // this import is stored over them.
    fixture.answer = true;
    fixture.environment.askQuestion = [&fixture](QWidget *, const QString &) {
        fixture.store(R"({"shifts": []})");
        return true;
    };
    QVERIFY(!ImportRulesFrom(fixture.environment, nullptr, path));
    QCOMPARE(fixture.messages.size(), 1);
    QVERIFY2(fixture.messages[0].startsWith(QStringLiteral("其间test于")) && fixture.messages[0].contains(QStringLiteral("保存了第2版规则,本次未保存")),
             qPrintable(fixture.messages[0]));
    QCOMPARE(history(fixture).size(), 2);
    QCOMPARE(changed, 0);
}

void TestRulesExchange::versionIsRestoredFromTheHistory()
{
    EditorFixture fixture;
    fixture.store(kEveryPart);
    const QByteArray first = fixture.storedJson();
    fixture.store(kDayShiftRules);
    const QStringList before = history(fixture);
    int changed = 0;
    fixture.environment.rulesChanged = [&changed] { ++changed; };

    // The list shows the versions newest first, with who and when; the
    // oldest is chosen.
    QStringList rows;
    QTimer::singleShot(0, [&rows] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog && dialog->objectName() == u"rulesHistory");
        auto *table = child<QTableWidget>(dialog, "versions");
        for (int row = 0; row < table->rowCount(); ++row)
            rows += table->item(row, 0)->text() + u' ' + table->item(row, 1)->text() + u' ' + table->item(row, 3)->text();
        auto *restore = child<QPushButton>(dialog, "restore");
        QVERIFY(!restore->isEnabled());
        table->selectRow(1);
        QVERIFY(restore->isEnabled());
        restore->click();
    });
    ShowRulesHistory(fixture.environment, nullptr);
    QCOMPARE(rows, (QStringList{QStringLiteral("第2版(使用中) test ") + before[1].section(u' ', 2),
                                QStringLiteral("第1版 test ") + before[0].section(u' ', 2)}));
    QCOMPARE(fixture.questions.size(), 1);
    QVERIFY2(fixture.questions[0].startsWith(QStringLiteral("恢复第1版规则(test于%1保存)将替换数据库中的第2版规则(test于%2保存)。")
                                                 .arg(before[0].section(u' ', 2), before[1].section(u' ', 2))),
             qPrintable(fixture.questions[0]));
    QVERIFY(fixture.questions[0].contains(QStringLiteral("节假日:0 → 2\n调休上班日:0 → 1\n请假:0 → 1")));
    QCOMPARE(fixture.messages,
             QStringList{QStringLiteral("已恢复第1版规则,保存为第3版:1个班次,1条排班,2个节假日,1个调休上班日,1条请假。")});
    QCOMPARE(fixture.storedJson(), first);
    QCOMPARE(history(fixture).size(), 3);
    QCOMPARE(changed, 1);

    // Cancel in the list restores nothing.
    fixture.messages.clear();
    QTimer::singleShot(0, [] { qobject_cast<QDialog *>(QApplication::activeModalWidget())->reject(); });
    ShowRulesHistory(fixture.environment, nullptr);
    QCOMPARE(history(fixture).size(), 3);
    QVERIFY(fixture.messages.isEmpty());
    QVERIFY(!RestoreRulesVersion(fixture.environment, nullptr, 9));
    QCOMPARE(fixture.messages, QStringList{QStringLiteral("没有第9版规则。")});
}

QTEST_MAIN(TestRulesExchange)
#include "tst_rulesexchange.moc"
