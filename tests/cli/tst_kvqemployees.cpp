/*
 * Runs kvq compose and compares the files it leaves in the disk's KVQ folder, byte for byte, with
 * those each data row expects. initTestCase() fills one template store and one employee table,
 * which all rows share; each row gets a new disk folder, so no row sees another's output. The rows
 * cover the three options for adding employees, sending templates and listing templates to
 * download, alone and together. They also separate status 1, for employees, templates or a
 * database that fail, from status 2, for a malformed option.
 */
#include "UserinfoTable.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using Files = QMap<QString, QByteArray>;

// Runs a copy of the real kvq program in a folder of its own, whose path
// holds a comma, with the template store "Template" beside it and an
// attendance database on SQLite.
class TestKvqEmployees : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void buildsEntriesFromDatabaseAndStore_data();
    void buildsEntriesFromDatabaseAndStore();

private:
    // A folder, not the executable: that is the file "kvq" inside it. The store and the database
    // take their paths from here, so all three stay side by side.
    QString program() const { return m_root.filePath(QStringLiteral("kvq, copy")); }
    QString store() const { return program() + QStringLiteral("/Template"); }
    QString database() const { return program() + QStringLiteral("/attendance.db"); }
    QTemporaryDir m_root;
};

namespace {

// Frames with payloads 0x05 / 0x07 and their checksums; the filler tells the files apart.
QByteArray block(char filler)
{
    // The length 10 is needed because the bytes hold zeros; without it the array would end after
    // two bytes. The filler makes the block 11 bytes long.
    return QByteArray("\xC0\x05\x00\x05\xC0\xC0\x07\x00\x07\xC0", 10) + filler;
}

QByteArray read(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which matches no expected file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestKvqEmployees::initTestCase()
{
    // Creates the program folder along with the store; QFile::copy() makes no folders, so this has
    // to come first.
    QVERIFY(QDir().mkpath(store()));
    QVERIFY(QFile::copy(QStringLiteral(KVQ_BIN_DIR "/kvq"), program() + QStringLiteral("/kvq")));
    // Employee 7 has both kinds of file and 12 only the one with the underscore. Plain names end
    // up in SNDTEPT0.kvq, names with an underscore in SNDTEPT1.kvq. Employee 5 has none, on
    // purpose.
    const QMap<QString, char> stored{{"7.fpt", 'a'}, {"7_.fpt", 'b'}, {"12_.fpt", 'c'}, {"123456.fpt", 'd'}, {"1234567.fpt", 'e'}};
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        QFile file(store() + u'/' + it.key());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(block(it.value()));
    }
    // Too large to send: the terminal takes blocks of fewer than 400 bytes.
    QFile large(store() + QStringLiteral("/8.fpt"));
    QVERIFY(large.open(QIODevice::WriteOnly));
    // 400 bytes is the smallest size that is refused.
    large.write(QByteArray(400, 'x'));

    // The order is mixed and the numbers are texts, so sorting them as texts would put 12 before
    // 5. The fields reach YGADD.kvq rearranged: employee 12 with "123", 1, 2 is written as 2,123,1
    // after the name.
    writeUserinfoTable(database(), {{"12", QStringLiteral("张三"), "123", 1, 2},
                                    {"1234567", "Big", "", 0, 0},
                                    {"7", "Li, Wei", "", 0, 1},
                                    {"123456", "Wang", "9", 0, 3},
                                    {"5", "Zhao", "55", 1, 4},
                                    {"8", "Ba", "", 0, 0}});
}

void TestKvqEmployees::buildsEntriesFromDatabaseAndStore_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<Files>("written"); // in the exchange folder
    QTest::addColumn<QString>("error");  // a text of standard error; "STORE" stands for the store folder

    const QByteArray login = "(ID,password,003817)\r\n";
    const QByteArray saveinfo = "(ID,saveinfo)\r\n";
    // The name of employee 12 is expected in GBK, two bytes a character. The seven-digit 1234567
    // is accepted here, as ygadd writes numbers without padding, and the comma in "Li, Wei" goes
    // out unquoted.
    QTest::newRow("every employee added, in number order")
        << QStringList{"--add-employees=all"} << 0
        << Files{{"COMMAND.kvq", login + "(ID,ygadd,1,1,1,1)\r\n" + saveinfo},
                 {"YGADD.kvq", "(ID,ygadd,5,Zhao,4,55,1)\r\n(ID,ygadd,7,Li, Wei,1,,0)\r\n(ID,ygadd,8,Ba,0,,0)\r\n"
                               "(ID,ygadd,12,\xD5\xC5\xC8\xFD,2,123,1)\r\n(ID,ygadd,123456,Wang,3,9,0)\r\n"
                               "(ID,ygadd,1234567,Big,0,,0)\r\n"}}
        << QString();
    // The numbers are given as 12,7 but written in number order, each padded to six digits
    // directly before its block.
    QTest::newRow("every template of the chosen employees")
        << QStringList{"--add-fingerprints=12,7"} << 0
        << Files{{"COMMAND.kvq", login + "(ID,sendtemplet,0)\r\n(ID,sendtemplet,1)\r\n" + saveinfo},
                 {"SNDTEPT0.kvq", "000007" + block('a')},
                 {"SNDTEPT1.kvq", "000007" + block('b') + "000012" + block('c')}}
        << QString();
    // 12 is asked for twice and 5 is also part of "all", yet each is written once. Both spellings
    // of an option, with "=" and with a separate value, are used.
    QTest::newRow("repeated, the lists add up")
        << QStringList{"--add-fingerprints=12", "--add-fingerprints", "7,12", "--add-employees=5", "--add-employees=all"} << 0
        << Files{{"COMMAND.kvq", login + "(ID,ygadd,1,1,1,1)\r\n(ID,sendtemplet,0)\r\n(ID,sendtemplet,1)\r\n" + saveinfo},
                 {"YGADD.kvq", "(ID,ygadd,5,Zhao,4,55,1)\r\n(ID,ygadd,7,Li, Wei,1,,0)\r\n(ID,ygadd,8,Ba,0,,0)\r\n"
                               "(ID,ygadd,12,\xD5\xC5\xC8\xFD,2,123,1)\r\n(ID,ygadd,123456,Wang,3,9,0)\r\n"
                               "(ID,ygadd,1234567,Big,0,,0)\r\n"},
                 {"SNDTEPT0.kvq", "000007" + block('a')},
                 {"SNDTEPT1.kvq", "000007" + block('b') + "000012" + block('c')}}
        << QString();
    QTest::newRow("employee without a template: the rest is sent, and the status says so")
        << QStringList{"--add-fingerprints=5,7"} << 1
        << Files{{"COMMAND.kvq", login + "(ID,sendtemplet,0)\r\n(ID,sendtemplet,1)\r\n" + saveinfo},
                 {"SNDTEPT0.kvq", "000007" + block('a')}, {"SNDTEPT1.kvq", "000007" + block('b')}}
        << "employee 5 has no fingerprint template in STORE";
    QTest::newRow("template too large to send: the rest is sent, and the status says so")
        << QStringList{"--add-fingerprints=8,7"} << 1
        << Files{{"COMMAND.kvq", login + "(ID,sendtemplet,0)\r\n(ID,sendtemplet,1)\r\n" + saveinfo},
                 {"SNDTEPT0.kvq", "000007" + block('a')}, {"SNDTEPT1.kvq", "000007" + block('b')}}
        << "Template file 'STORE/8.fpt'err";
    // The numbers stand in six-digit fields without a separator, so 5 and 123456 become
    // "000005123456".
    QTest::newRow("download list, six digits taken whole")
        << QStringList{"--download-fingerprints=123456,5"} << 0
        << Files{{"COMMAND.kvq", login + "(ID,gettemplet,0)\r\n(ID,gettemplet,1)\r\n" + saveinfo}, {"YGID.kvq", "000005123456"}}
        << QString();
    // One number that does not fit stops the whole run: the valid request for employee 5 writes
    // nothing either.
    QTest::newRow("seven digits refused by name")
        << QStringList{"--add-employees=5", "--download-fingerprints=1234567"} << 1 << Files()
        << "Employee 1234567 (Big): the terminal takes employee numbers from 0 to 999999 only";
    // 1234567 does have a template in the store, so it is the number's length that is refused, not
    // a missing file.
    QTest::newRow("seven digits refused in every template")
        << QStringList{"--add-fingerprints=all"} << 1 << Files() << "Employee 1234567 (Big)";
    QTest::newRow("unknown employee refused before anything is written")
        << QStringList{"--add-employees=all", "--add-fingerprints=7,99"} << 1 << Files()
        << "employee 99 is not in the database; nothing was written.";
    // The row brings its own --db, which keeps the test from adding the working one.
    QTest::newRow("database that cannot be opened")
        << QStringList{"--add-employees=all", "--db=Provider=Nothing;Data Source=x"} << 1 << Files()
        << "cannot read the employees";
    QTest::newRow("not a number") << QStringList{"--add-employees=7,x"} << 2 << Files() << "'x' is not an employee number";
    QTest::newRow("all is no choice for the download list")
        << QStringList{"--download-fingerprints=all"} << 2 << Files() << "'all' is not an employee number";
}

void TestKvqEmployees::buildsEntriesFromDatabaseAndStore()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(Files, written);
    QFETCH(QString, error);
    QTemporaryDir disk;
    QTemporaryDir home;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An empty configuration folder keeps the settings of whoever runs the test out of the result.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    process.setProcessEnvironment(env);
    // Run from elsewhere: the store is found beside the program, not in the current directory.
    process.setWorkingDirectory(disk.path());
    QStringList arguments{"compose", "--drive", disk.path() + u'/'};
    if (!options.join(u' ').contains(QStringLiteral("--db=")))
        arguments += "--db=Provider=SQLite;Data Source=" + database();
    process.start(program() + QStringLiteral("/kvq"), arguments + options);
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QCOMPARE(process.exitCode(), status);
    // The store's path is known only at run time, so it is filled in here. replace() changes the
    // string it is called on, hence the copy.
    QVERIFY2(err.contains(QString(error).replace(QStringLiteral("STORE"), store())), qPrintable(err));
    Files exchanged;
    const QDir exchange(disk.filePath(QStringLiteral("KVQ")));
    // A KVQ folder that does not exist lists no files, which is what the refused rows expect.
    // Comparing the whole map also catches a file too many.
    for (const QString &name : exchange.entryList(QDir::Files))
        exchanged.insert(name, read(exchange.filePath(name)));
    QCOMPARE(exchanged, written);
}

QTEST_GUILESS_MAIN(TestKvqEmployees)
#include "tst_kvqemployees.moc"
