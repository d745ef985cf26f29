#include "PrivateKvq.h"
#include "TestDatabase.h"
#include "TestFiles.h"

#include <QDirIterator>
#include <QMap>
#include <QTest>

// kvq import --dry-run on a disk with new, known and bad records (some of
// them in both of a terminal's files, or in two terminals' folders), new and
// known employees, new, known and different templates and a template left
// from an earlier run: it says what a run would store, in a run's own lines
// and figures, and changes no byte of the disk, the database or the store.
class TestKvqDryRun : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void saysWhatARunWouldStoreAndChangesNothing_data();
    void saysWhatARunWouldStoreAndChangesNothing();
    void missingDefaultDatabaseIsNotCreated();
};

namespace {

// The same bytes serve as the template in the disk's records and as the stored 16.fpt, which makes
// template 16 count as already there.
const QByteArray kBlock = QByteArray::fromHex("c0050005c0c0070007c0");

// For 15 this gives "[15](cmd,gettemplet,start)xx" and the block. Records carry no separator, so
// the caller joins them with a plain +.
QByteArray templateRecord(int employee)
{
    return "[" + QByteArray::number(employee) + "](cmd,gettemplet,start)xx" + kBlock;
}

// Every entry under a folder: its kind and, for a file, its bytes.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    // Hidden and System bring in dot files and dangling links too; a stray one left by kvq would
    // otherwise go unnoticed.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = info.filePath().mid(folder.size());
        // The link test comes first because isDir() follows links and would call a link to a
        // folder a folder.
        entries[name] = info.isSymLink() ? "link" : info.isDir() ? "folder" : fileContent(info.filePath());
    }
    return entries;
}

// The texts of kvq's lines, without their times.
QStringList texts(const QStringList &lines)
{
    // Keeps what follows the first tab, later tabs included; a line without a tab becomes an empty
    // text and so fails the comparison.
    QStringList out;
    for (const QString &line : lines)
        out += line.section(u'\t', 1);
    return out;
}

} // namespace

void TestKvqDryRun::initTestCase()
{
    QVERIFY(QFile::exists(QStringLiteral(KVQ_BIN_DIR "/kvq")));
}

void TestKvqDryRun::saysWhatARunWouldStoreAndChangesNothing_data()
{
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("differentTemplate"); // what becomes of 17.fpt

    QTest::newRow("stored templates kept") << false << QStringLiteral("模板库中已有\\17.fpt,未替换。");
    QTest::newRow("--yes: stored templates replaced") << true << QStringLiteral("将替换文件\\17.fpt");
}

void TestKvqDryRun::saysWhatARunWouldStoreAndChangesNothing()
{
    QFETCH(bool, replace);
    QFETCH(QString, differentTemplate);
    PrivateKvq kvq;
    QVERIFY(kvq.isInstalled());
    QTemporaryDir dir;
    TestDatabase database;
    QString error;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("db")));
    QVERIFY2(database.createSqlite(dir.filePath(QStringLiteral("db/attendance.db")), &error), qPrintable(error));
    const QStringList withDatabase{QStringLiteral("--db"), database.connectionString()};
    const QStringList withYes = replace ? QStringList{QStringLiteral("--yes")} : QStringList{};

    // What the database and the store hold already: from an earlier disk.
    const QString earlier = dir.filePath(QStringLiteral("earlier"));
    writeTestFile(earlier + QStringLiteral("/KVQ001/KQDATA.kvq"), "(cmd,kqdata,ok,1)\r\n(kqdata,000015,060321,081503,0)\r\n");
    writeTestFile(earlier + QStringLiteral("/KVQ001/YGDATA.KVQ"), "(ygdata,15,Tom,1,old,0)");
    QCOMPARE(kvq.run(QStringList{QStringLiteral("import"), QStringLiteral("--drive"), earlier} + withDatabase).status, 0);
    writeTestFile(kvq.folder() + QStringLiteral("Template/16.fpt"), kBlock);
    writeTestFile(kvq.folder() + QStringLiteral("Template/17.fpt"), "an older template");
    writeTestFile(kvq.folder() + QStringLiteral("TempTept/20.fpt"), kBlock);

    const QString disk = dir.filePath(QStringLiteral("disk"));
    writeTestFile(disk + QStringLiteral("/KVQ000/SAVEINFO.LOG"), "KVQ,5512,x");
    writeTestFile(disk + QStringLiteral("/KVQ000/KQDATA.kvq"),
                  "(cmd,kqdata,ok,4)\r\n(kqdata,000015,060321,081503,0)\r\n(kqdata,000015,060321,173010,1)\r\n"
                  "(kqdata,000031,060320,080112,0)\r\n(kqdata,000031,060231,120000,0)\r\n");
    // New in the terminal's first file, then again in its second and in another terminal's.
    writeTestFile(disk + QStringLiteral("/KVQ000/KQNEDATA.kvq"),
                  "(cmd,kqnewdata,ok,2)(kqdata,000015,060321,173010,1)(kqdata,000031,060322,080000,0)");
    writeTestFile(disk + QStringLiteral("/KVQ001/KQDATA.kvq"), "(cmd,kqdata,ok,1)\r\n(kqdata,000031,060322,080000,0)\r\n");
    writeTestFile(disk + QStringLiteral("/KVQ000/YGDATA.KVQ"), "(ygdata,15,Tom,1,new,0)(ygdata,23,Ann,0,pw,2)");
    writeTestFile(disk + QStringLiteral("/KVQ000/GETTEPT0.kvq"), templateRecord(15) + templateRecord(16) + templateRecord(17));

    const QString store = kvq.folder() + QStringLiteral("Template");
    const QString staging = kvq.folder() + QStringLiteral("TempTept");
    const QString databaseFolder = dir.filePath(QStringLiteral("db"));
    const auto everything = [&] {
        return QList<QMap<QString, QByteArray>>{snapshot(disk), snapshot(databaseFolder), snapshot(store), snapshot(staging)};
    };
    const QList<QMap<QString, QByteArray>> before = everything();
    const QStringList rowsBefore = database.rows();
    const QStringList employeesBefore = database.employees();
    database.closeRaw();

    const PrivateKvq::Run dry = kvq.run(QStringList{QStringLiteral("import"), QStringLiteral("--dry-run"),
                                                    QStringLiteral("--drive"), disk} + withDatabase + withYes);
    // In a dry run's words: nothing of it was stored.
    const QString drySummary = QStringLiteral("试运行:将新增考勤记录3条,已有3条,不能导入1条;将导入员工资料2名,不能导入0名;将存入指纹模板%1个,已有1个,不能存入%2个。")
                                   .arg(replace ? 3 : 2).arg(replace ? 0 : 1);
    const QString summary = QStringLiteral("本次处理:考勤记录新增3条,已有3条,未导入1条;员工资料导入2名,未导入0名;指纹模板存入%1个,已有1个,未存入%2个。")
                                .arg(replace ? 3 : 2).arg(replace ? 0 : 1);
    QCOMPARE(texts(dry.lines),
             (QStringList{QStringLiteral("试运行:以下是处理将会导入的内容;数据库、U盘和模板库都未改动。"),
                          QStringLiteral("上次处理留在临时文件夹中的模板文件:"), QStringLiteral("将创建文件\\20.fpt"),
                          QString(55, u'*'), QStringLiteral("序列号为\"5512\"的考勤机数据"), QStringLiteral("共有记录4条"),
                          QStringLiteral("KQDATA.kvq中的记录\"(kqdata,000031,060231,120000,0\"日期或时间无效,未导入。"),
                          QStringLiteral("KQDATA.kvq:新记录2条,已有1条,未导入1条。"), QStringLiteral("共有记录2条"),
                          QStringLiteral("KQNEDATA.kvq:新记录1条,已有1条,未导入0条。"), QStringLiteral("将导入2名员工资料。"),
                          QStringLiteral("将创建文件\\15.fpt"), differentTemplate, QString(55, u'*'),
                          QStringLiteral("序列号为\"未知的\"的考勤机数据"), QStringLiteral("共有记录1条"),
                          QStringLiteral("KQDATA.kvq:新记录0条,已有1条,未导入0条。"), drySummary}));
    QCOMPARE(dry.status, 1); // the record with the impossible date
    QCOMPARE(everything(), before);
    QCOMPARE(database.rows(), rowsBefore);
    QCOMPARE(database.employees(), employeesBefore);
    database.closeRaw();

    // The run itself stores what the dry run said it would.
    const PrivateKvq::Run real = kvq.run(QStringList{QStringLiteral("import"), QStringLiteral("--drive"), disk} + withDatabase + withYes);
    QCOMPARE(texts(real.lines).constLast(), summary);
    QCOMPARE(database.rows().size(), rowsBefore.size() + 3);
    // File after file, the run's lines say what the dry run's did.
    const auto fileLines = [](const QStringList &lines) { return texts(lines).filter(QStringLiteral("新记录")); };
    QCOMPARE(fileLines(real.lines), fileLines(dry.lines));
}

void TestKvqDryRun::missingDefaultDatabaseIsNotCreated()
{
    PrivateKvq kvq;
    QVERIFY(kvq.isInstalled());
    QTemporaryDir disk;
    writeTestFile(disk.filePath(QStringLiteral("KVQ000/KQDATA.kvq")), "(cmd,kqdata,ok,1)\r\n(kqdata,000015,060321,081503,0)\r\n");
    // No --db is given, so kvq falls back on its default database. Its absence ends the run with
    // status 2, not the 1 of a record left out.
    const PrivateKvq::Run dry = kvq.run({QStringLiteral("import"), QStringLiteral("--dry-run"), QStringLiteral("--drive"), disk.path()});
    QCOMPARE(dry.status, 2);
    QVERIFY2(dry.err.contains(QStringLiteral("Clockbook.mdb")), qPrintable(dry.err));
    QVERIFY(!QFile::exists(kvq.folder() + QStringLiteral("Clockbook.mdb")));
}

QTEST_GUILESS_MAIN(TestKvqDryRun)
#include "tst_kvqdryrun.moc"
