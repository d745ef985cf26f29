#include "RecordingPrompts.h"

#include "core/ComposeCommands.h"
#include "core/ExportFiles.h"
#include "text/AnsiText.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Files = QMap<QString, QByteArray>;
Q_DECLARE_METATYPE(ComposeSettings)

class TestExportFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesFilesByteForByte_data();
    void writesFilesByteForByte();
    void endsWhenAFileCannotBeWritten_data();
    void endsWhenAFileCannotBeWritten();
    void composeAddsLinesForTheFiles();
    void composeRefusesDeletionsBeyondSixDigits();
};

namespace {

// The store folder lies below a folder with an underscore, as a program folder may.
struct Workspace
{
    QTemporaryDir root;
    QString staging() const { return root.filePath(QStringLiteral("temp")); }
    QString store() const { return root.filePath(QStringLiteral("kvq_1/Template")); }
    Workspace()
    {
        QDir().mkpath(staging());
        QDir().mkpath(store());
    }
    // Entries name the store as "STORE".
    QStringList placed(const QStringList &entries) const
    {
        QStringList out;
        for (const QString &entry : entries)
            out += QString(entry).replace(QStringLiteral("STORE"), store());
        return out;
    }
    void fillStore(const Files &files) const
    {
        for (auto it = files.begin(); it != files.end(); ++it) {
            QFile file(store() + u'/' + it.key());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(it.value());
        }
    }
    Files stagedFiles() const
    {
        Files files;
        for (const QString &name : QDir(staging()).entryList(QDir::Files)) {
            QFile file(staging() + u'/' + name);
            if (file.open(QIODevice::ReadOnly))
                files.insert(name, file.readAll());
        }
        return files;
    }
};

QByteArray block(int size, char fill)
{
    return size == 0 ? QByteArray() : char(0xC0) + QByteArray(size - 2, fill) + char(0xC0);
}

QByteArray gbk(const QString &text)
{
    return AnsiText::encode(text);
}

ComposeSettings downloads(const QStringList &entries)
{
    ComposeSettings s;
    s.downloadFingerprintsFlag = true;
    s.downloadList = entries;
    return s;
}

ComposeSettings additions(const QStringList &entries)
{
    ComposeSettings s;
    s.addEmployeesFlag = true;
    s.addEmployeeList = entries;
    return s;
}

ComposeSettings templates(const QStringList &entries)
{
    ComposeSettings s;
    s.addFingerprintsFlag = true;
    s.addTemplateList = entries;
    return s;
}

} // namespace

void TestExportFiles::writesFilesByteForByte_data()
{
    QTest::addColumn<ComposeSettings>("settings");
    QTest::addColumn<Files>("store");
    QTest::addColumn<Files>("written");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("messages"); // "STORE" stands for the store folder

    QTest::newRow("download list of 12 and 345")
        << downloads({"12,a,0,,0", "345,b,0,,0"}) << Files() << Files{{"YGID.kvq", "000012000345"}} << (4 | 8) << QStringList();
    QTest::newRow("six-digit number taken whole")
        << downloads({"123456,a,0,,0", "999999"}) << Files() << Files{{"YGID.kvq", "123456999999"}} << (4 | 8) << QStringList();
    QTest::newRow("number text without digits") << downloads({"张三,x"}) << Files() << Files{{"YGID.kvq", "000000"}} << (4 | 8)
                                                 << QStringList();
    ComposeSettings unticked = downloads({"12,a,0,,0"});
    unticked.downloadFingerprintsFlag = false;
    QTest::newRow("list not ticked") << unticked << Files() << Files() << 0 << QStringList();
    QTest::newRow("ticked list empty") << downloads({}) << Files() << Files() << 0 << QStringList();

    QTest::newRow("Chinese name in GBK")
        << additions({"7,张三,2,123,1"}) << Files() << Files{{"YGADD.kvq", gbk(QStringLiteral("(ID,ygadd,7,张三,2,123,1)\r\n"))}}
        << 16 << QStringList();
    QTest::newRow("empty name and password, number text unchanged")
        << additions({"0012,,0,,0", "8,b,1,,1"}) << Files()
        << Files{{"YGADD.kvq", "(ID,ygadd,0012,,0,,0)\r\n(ID,ygadd,8,b,1,,1)\r\n"}} << 16 << QStringList();
    QTest::newRow("comma and parentheses in a name are not escaped")
        << additions({"9,Li, (Wei),1,,0"}) << Files() << Files{{"YGADD.kvq", "(ID,ygadd,9,Li, (Wei),1,,0)\r\n"}} << 16
        << QStringList();
    QTest::newRow("seven-digit number added as its text")
        << additions({"1234567,a,0,,0"}) << Files() << Files{{"YGADD.kvq", "(ID,ygadd,1234567,a,0,,0)\r\n"}} << 16 << QStringList();

    const QByteArray first = block(10, 'a');
    const QByteArray second = block(12, 'b');
    QTest::newRow("both templates of one employee")
        << templates({"7,张三,STORE/7.fpt", "7,张三,STORE/7_.fpt"}) << Files{{"7.fpt", first}, {"7_.fpt", second}}
        << Files{{"SNDTEPT0.kvq", "000007" + first}, {"SNDTEPT1.kvq", "000007" + second}} << (1 | 2) << QStringList();
    QTest::newRow("records in list order, no separator")
        << templates({"30,c,STORE/30.fpt", "4,d,STORE/4.fpt"}) << Files{{"30.fpt", first}, {"4.fpt", second}}
        << Files{{"SNDTEPT0.kvq", "000030" + first + "000004" + second}} << 1 << QStringList();
    QTest::newRow("second template only") << templates({"5,e,STORE/5_.fpt"}) << Files{{"5_.fpt", second}}
                                          << Files{{"SNDTEPT1.kvq", "000005" + second}} << 2 << QStringList();
    QTest::newRow("empty template file gives the six digits only")
        << templates({"5,e,STORE/5.fpt"}) << Files{{"5.fpt", ""}} << Files{{"SNDTEPT0.kvq", "000005"}} << 1 << QStringList();
    QTest::newRow("six-digit number taken whole in a record")
        << templates({"123456,f,STORE/123456.fpt"}) << Files{{"123456.fpt", first}}
        << Files{{"SNDTEPT0.kvq", "123456" + first}} << 1 << QStringList();
    QTest::newRow("name with a comma still finds its template")
        << templates({"8,Li, Wei,STORE/8_.fpt"}) << Files{{"8_.fpt", second}} << Files{{"SNDTEPT1.kvq", "000008" + second}} << 2
        << QStringList();
    QTest::newRow("399 bytes sent") << templates({"6,g,STORE/6.fpt"}) << Files{{"6.fpt", block(399, 'c')}}
                                    << Files{{"SNDTEPT0.kvq", "000006" + block(399, 'c')}} << 1 << QStringList();
    QTest::newRow("first template of 400 bytes refused")
        << templates({"6,g,STORE/6.fpt", "7,h,STORE/7.fpt"}) << Files{{"6.fpt", block(400, 'c')}, {"7.fpt", first}}
        << Files{{"SNDTEPT0.kvq", "000007" + first}} << 1 << QStringList{"Template file 'SNDTEPT0.kvq'err"};
    QTest::newRow("second template of 400 bytes refused with its path")
        << templates({"6,g,STORE/6_.fpt"}) << Files{{"6_.fpt", block(400, 'c')}} << Files() << 0
        << QStringList{"Template file 'STORE/6_.fpt'err"};
    QTest::newRow("missing template file skipped")
        << templates({"6,g,STORE/6.fpt", "7,h,STORE/7.fpt"}) << Files{{"7.fpt", first}}
        << Files{{"SNDTEPT0.kvq", "000007" + first}} << 1 << QStringList{"file 'STORE/6.fpt'open err"};
    QTest::newRow("entry without a path") << templates({"6,g"}) << Files() << Files() << 0 << QStringList{"file ''open err"};

    QTest::newRow("seven-digit download refused")
        << downloads({"12,a,0,,0", "1234567,张三,0,,0"}) << Files() << Files() << 0
        << QStringList{"Employee 1234567 (张三): the terminal takes employee numbers from 0 to 999999 only; nothing was written."};
    QTest::newRow("negative template number refused")
        << templates({"-5,f,STORE/x.fpt"}) << Files() << Files() << 0
        << QStringList{"Employee -5 (f): the terminal takes employee numbers from 0 to 999999 only; nothing was written."};

    ComposeSettings all = downloads({"1,a,0,,0"});
    all.addEmployeesFlag = true;
    all.addEmployeeList = QStringList{"1,a,0,,0"};
    all.addFingerprintsFlag = true;
    all.addTemplateList = QStringList{"1,a,STORE/1.fpt", "1,a,STORE/1_.fpt"};
    QTest::newRow("all four files") << all << Files{{"1.fpt", first}, {"1_.fpt", second}}
                                    << Files{{"YGID.kvq", "000001"},
                                             {"YGADD.kvq", "(ID,ygadd,1,a,0,,0)\r\n"},
                                             {"SNDTEPT0.kvq", "000001" + first},
                                             {"SNDTEPT1.kvq", "000001" + second}}
                                    << (1 | 2 | 4 | 8 | 16) << QStringList();
}

void TestExportFiles::writesFilesByteForByte()
{
    QFETCH(ComposeSettings, settings);
    QFETCH(Files, store);
    QFETCH(Files, written);
    QFETCH(int, flags);
    QFETCH(QStringList, messages);
    Workspace w;
    w.fillStore(store);
    settings.addTemplateList = w.placed(settings.addTemplateList);
    RecordingPrompts prompts;
    const ExportResult result = WriteExportFiles(w.staging(), settings, prompts);
    QCOMPARE(prompts.messages, w.placed(messages));
    QCOMPARE(result.mayGoOn, !messages.value(0).startsWith(u"Employee"));
    QCOMPARE(result.flags.toInt(), flags);
    QCOMPARE(w.stagedFiles(), written);
}

void TestExportFiles::endsWhenAFileCannotBeWritten_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("YGID.kvq") << "YGID.kvq" << "Create file 'YDID.kvq'err" << QStringList();
    QTest::newRow("YGADD.kvq") << "YGADD.kvq" << "Create file 'YGADD.kvq'err" << QStringList{"YGID.kvq"};
    QTest::newRow("SNDTEPT0.kvq") << "SNDTEPT0.kvq" << "Create file 'SNDTEPT0.kvq'err" << QStringList{"YGADD.kvq", "YGID.kvq"};
    QTest::newRow("SNDTEPT1.kvq") << "SNDTEPT1.kvq" << "Create file 'SNDTEPT1.kvq'err"
                                  << QStringList{"SNDTEPT0.kvq", "YGADD.kvq", "YGID.kvq"};
}

void TestExportFiles::endsWhenAFileCannotBeWritten()
{
    QFETCH(QString, blocked);
    QFETCH(QString, message);
    QFETCH(QStringList, left);
    Workspace w;
    w.fillStore({{"1.fpt", block(8, 'a')}, {"1_.fpt", block(8, 'b')}});
    // A folder in the way of the file: it can be neither created nor replaced.
    QVERIFY(QDir().mkpath(w.staging() + u'/' + blocked + QStringLiteral("/inner")));
    ComposeSettings s = downloads({"1,a,0,,0"});
    s.addEmployeesFlag = true;
    s.addEmployeeList = QStringList{"1,a,0,,0"};
    s.addFingerprintsFlag = true;
    s.addTemplateList = w.placed({"1,a,STORE/1.fpt", "1,a,STORE/1_.fpt"});
    RecordingPrompts prompts;
    QVERIFY(!WriteExportFiles(w.staging(), s, prompts).mayGoOn);
    QCOMPARE(prompts.messages, QStringList{message});
    QCOMPARE(w.stagedFiles().keys(), left);
}

void TestExportFiles::composeAddsLinesForTheFiles()
{
    Workspace w;
    w.fillStore({{"1.fpt", block(8, 'a')}, {"1_.fpt", block(8, 'b')}});
    ComposeSettings s = downloads({"1,a,0,,0"});
    s.loginPassword = QStringLiteral("003817");
    s.driveText = w.root.filePath(QStringLiteral("disk/"));
    QDir().mkpath(s.driveText);
    s.deleteFlag = true;
    s.deleteList = QStringList{"999999,z,0,,0"};
    s.downloadEmployeesFlag = true;
    s.addEmployeesFlag = true;
    s.addEmployeeList = QStringList{"1,a,0,,0"};
    s.addFingerprintsFlag = true;
    s.addTemplateList = w.placed({"1,a,STORE/1.fpt", "1,a,STORE/1_.fpt"});
    RecordingPrompts prompts;
    QCOMPARE(ComposeCommands(s, w.staging(), LanguageFile(QString()), prompts), ComposeOutcome::Delivered);
    QCOMPARE(prompts.messages, QStringList());
    const QString exchange = w.root.filePath(QStringLiteral("disk/KVQ"));
    QFile command(exchange + QStringLiteral("/COMMAND.kvq"));
    QVERIFY(command.open(QIODevice::ReadOnly));
    QCOMPARE(command.readAll(), QByteArray("(ID,password,003817)\r\n(ID,ygdel,999999)\r\n(ID,ygdata)\r\n(ID,ygadd,1,1,1,1)\r\n"
                                           "(ID,sendtemplet,0)\r\n(ID,sendtemplet,1)\r\n(ID,gettemplet,0)\r\n"
                                           "(ID,gettemplet,1)\r\n(ID,saveinfo)\r\n"));
    QCOMPARE(QDir(exchange).entryList(QDir::Files),
             (QStringList{"COMMAND.kvq", "SNDTEPT0.kvq", "SNDTEPT1.kvq", "YGADD.kvq", "YGID.kvq"}));
}

void TestExportFiles::composeRefusesDeletionsBeyondSixDigits()
{
    Workspace w;
    ComposeSettings s = additions({"1,a,0,,0"});
    s.loginPassword = QStringLiteral("003817");
    s.driveText = w.root.filePath(QStringLiteral("disk/"));
    s.deleteFlag = true;
    s.deleteList = QStringList{"12", "1000000"};
    RecordingPrompts prompts;
    QCOMPARE(ComposeCommands(s, w.staging(), LanguageFile(QString()), prompts), ComposeOutcome::Stopped);
    QCOMPARE(prompts.messages,
             QStringList{"Employee 1000000: the terminal takes employee numbers from 0 to 999999 only; nothing was written."});
    QVERIFY(w.stagedFiles().isEmpty());
    QVERIFY(!QFile::exists(w.root.filePath(QStringLiteral("disk/KVQ"))));
}

QTEST_GUILESS_MAIN(TestExportFiles)
#include "tst_exportfiles.moc"
