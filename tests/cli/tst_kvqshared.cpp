#include "FileOwners.h"
#include "TestFiles.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>


// One data folder shared by the operators of a PC, as the README sets it up
// (setgid, of the operators' group): kvq runs as two users of the test's own
// making, each importing a disk of their own into the default database and
// the template store there.
class TestKvqShared : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void secondOperatorImportsToo();
    void unfitDataFolderIsRefused_data();
    void unfitDataFolderIsRefused();

private:
    struct Run
    {
        int status = -1;
        QString out;
        QString err;
    };
    // kvq import of the disk as the user (root when 0) in group kOperators.
    Run importAs(uid_t user, const QString &disk) const;
    QString makeDisk(const QString &name, const QByteArray &employee) const;
    void setDataFolder(const QString &folder) const;

    QTemporaryDir m_dir;
    QString m_program;
};

namespace {

constexpr gid_t kOperators = 4300;
constexpr uid_t kFirstOperator = 4301;
constexpr uid_t kSecondOperator = 4302;
const QByteArray kBlock = QByteArray::fromHex("c0050005c0c0070007c0");

} // namespace

void TestKvqShared::initTestCase()
{
    if (::geteuid() != 0)
        QSKIP("running kvq as other users needs root");
    QVERIFY(QFile::exists(QStringLiteral("/usr/bin/setpriv")));
    // Everyone may enter the test's folders and run its kvq.
    QVERIFY(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) == 0);
    m_program = m_dir.filePath(QStringLiteral("program/"));
    QVERIFY(QDir().mkpath(m_program));
    QVERIFY(QFile::copy(QStringLiteral(KVQ_BIN_DIR "/kvq"), m_program + QStringLiteral("kvq")));
}

TestKvqShared::Run TestKvqShared::importAs(uid_t user, const QString &disk) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("nohome")));
    process.setProcessEnvironment(environment);
    // The umask of a user who never read the README: the shared folder gives
    // its group write access all the same.
    const mode_t before = ::umask(022);
    process.start(QStringLiteral("/usr/bin/setpriv"),
                  {QStringLiteral("--reuid=%1").arg(user), QStringLiteral("--regid=%1").arg(kOperators),
                   QStringLiteral("--clear-groups"), QStringLiteral("--"), m_program + QStringLiteral("kvq"),
                   QStringLiteral("import"), QStringLiteral("--drive"), disk});
    const bool finished = process.waitForFinished(60000);
    ::umask(before);
    if (!finished)
        process.kill();
    return {finished ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A disk with one record and one template of the employee, writable by all
// (the record file is renamed once imported).
QString TestKvqShared::makeDisk(const QString &name, const QByteArray &employee) const
{
    const QString terminal = m_dir.filePath(name + QStringLiteral("/KVQ000/"));
    writeTestFile(terminal + QStringLiteral("KQDATA.kvq"),
                  "(cmd,kqdata,ok,1)\r\n(kqdata," + employee + ",060321,081503,0)\r\n");
    writeTestFile(terminal + QStringLiteral("GETTEPT0.kvq"), "[" + employee + "](cmd,gettemplet,start)xx" + kBlock);
    ::chmod(QFile::encodeName(m_dir.filePath(name)).constData(), 0777);
    ::chmod(QFile::encodeName(terminal).constData(), 0777);
    return m_dir.filePath(name);
}

void TestKvqShared::setDataFolder(const QString &folder) const
{
    writeTestFile(m_program + QStringLiteral("VOVavov.dat"), "[SYSCONTROL]\nDataFolder=" + folder.toUtf8() + "\n");
}

void TestKvqShared::secondOperatorImportsToo()
{
    const QString share = m_dir.filePath(QStringLiteral("share"));
    QVERIFY(QDir().mkdir(share));
    QVERIFY(setOwnerAndMode(share, 0, kOperators, 02770));
    setDataFolder(share);

    const Run first = importAs(kFirstOperator, makeDisk(QStringLiteral("disk1"), "15"));
    QVERIFY2(first.status == 0, qPrintable(first.out + first.err));
    const Run second = importAs(kSecondOperator, makeDisk(QStringLiteral("disk2"), "16"));
    QVERIFY2(second.status == 0, qPrintable(second.out + second.err));

    // What the first made, the second could write: the database, its lock,
    // the month's log, the store and the staging folder.
    for (const QString &name : {QStringLiteral("Clockbook.mdb"), QStringLiteral("Clockbook.mdb.import-lock"),
                                QStringLiteral("import.lock")})
        QCOMPARE(QString::number(modeOf(share + u'/' + name), 8), QStringLiteral("664"));
    for (const QString &name : {QStringLiteral("Template"), QStringLiteral("TempTept")})
        QCOMPARE(QString::number(modeOf(share + u'/' + name), 8), QStringLiteral("2775"));
    QVERIFY(QFile::exists(share + QStringLiteral("/Template/15.fpt")));
    QVERIFY(QFile::exists(share + QStringLiteral("/Template/16.fpt")));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shared"));
        db.setDatabaseName(share + QStringLiteral("/Clockbook.mdb"));
        QVERIFY(db.open());
        QSqlQuery count(QStringLiteral("SELECT COUNT(*) FROM Checkinout"), db);
        QVERIFY(count.next());
        QCOMPARE(count.value(0).toInt(), 2);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("shared"));
}

void TestKvqShared::unfitDataFolderIsRefused_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<uint>("owner"); // 0: the folder is left missing
    QTest::addColumn<uint>("mode");
    QTest::addColumn<QString>("words");
    QTest::newRow("a share that is not mounted: never created") << QStringLiteral("unmounted/share") << 0u << 0u
                                                                << QStringLiteral("不存在");
    QTest::newRow("the first operator's private folder") << QStringLiteral("private") << uint(kFirstOperator) << 0755u
                                                         << QStringLiteral("属于另一个用户(uid 4301)");
    QTest::newRow("writable by everyone") << QStringLiteral("open") << uint(kSecondOperator) << 0777u
                                          << QStringLiteral("chmod o-w");
}

void TestKvqShared::unfitDataFolderIsRefused()
{
    QFETCH(QString, folder);
    QFETCH(uint, owner);
    QFETCH(uint, mode);
    QFETCH(QString, words);
    const QString data = m_dir.filePath(folder);
    if (owner != 0) {
        QVERIFY(QDir().mkpath(data));
        QVERIFY(setOwnerAndMode(data, owner, owner, mode));
    }
    setDataFolder(data);
    const QString disk = makeDisk(QStringLiteral("disk-") + QFileInfo(folder).fileName(), "17");

    const Run run = importAs(kSecondOperator, disk);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(data) && run.err.contains(words) && run.err.contains(QStringLiteral("导入没有进行")),
             qPrintable(run.err));
    // Nothing kept there, nothing taken from the disk.
    QCOMPARE(QFileInfo::exists(data), owner != 0);
    if (owner != 0)
        QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QVERIFY(QFile::exists(disk + QStringLiteral("/KVQ000/KQDATA.kvq")));
}

QTEST_GUILESS_MAIN(TestKvqShared)
#include "tst_kvqshared.moc"
