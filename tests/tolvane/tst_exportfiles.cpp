/*
 * Runs the export code against real temporary folders and compares the files it leaves byte for
 * byte. Small helpers build the settings, with "STORE" in template paths until a Workspace has
 * created its folders and can put in the real path. The first two tests call WriteExportFiles and
 * look at the staging folder, the returned flags and the recorded messages. The other three call
 * ComposeCommands, which also writes the command file and delivers to the KVQ folder on a disk
 * folder.
 */
#include "ChosenEntries.h"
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
    void composeTellsOfATemplateLeftOut();
};

namespace {

// The store folder lies below a folder with an underscore and a comma, as a
// program folder may.
struct Workspace
{
    // Removes the folder and its content when the Workspace is destroyed, so a data row never sees
    // files of the one before.
    QTemporaryDir root;
    QString staging() const { return root.filePath(QStringLiteral("temp")); }
    QString store() const { return root.filePath(QStringLiteral("kvq_1, copy/Template")); }
    Workspace()
    {
        QDir().mkpath(staging());
        QDir().mkpath(store());
    }
    // Template paths and messages name the store as "STORE".
    QList<ChosenEntry> placed(QList<ChosenEntry> entries) const
    {
        // The list was passed by value, so the data table's entries stay as they are. An entry
        // whose path is empty passes through unchanged.
        for (ChosenEntry &entry : entries)
            entry.templatePath.replace(QStringLiteral("STORE"), store());
        return entries;
    }
    QStringList placed(const QStringList &messages) const
    {
        QStringList out;
        // QString::replace works in place, so the constant message is copied first.
        for (const QString &message : messages)
            out += QString(message).replace(QStringLiteral("STORE"), store());
        return out;
    }
    void fillStore(const Files &files) const
    {
        for (auto it = files.begin(); it != files.end(); ++it) {
            QFile file(store() + u'/' + it.key());
            // A failure here marks the test as failed but leaves only this function; the calling
            // test goes on.
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file is flushed and closed when it goes out of scope at the end of the pass,
            // before the code under test reads it.
            file.write(it.value());
        }
    }
    Files stagedFiles() const
    {
        Files files;
        // QDir::Files leaves out folders, so the folder that blocks a file in
        // endsWhenAFileCannotBeWritten is not taken for a written one.
        for (const QString &name : QDir(staging()).entryList(QDir::Files)) {
            QFile file(staging() + u'/' + name);
            if (file.open(QIODevice::ReadOnly))
                files.insert(name, file.readAll());
        }
        return files;
    }
};

// Makes template content of exactly the given size, the two 0xC0 end bytes included: block(10,
// 'a') is 0xC0, eight times 'a', 0xC0. The size must be 0 or at least 2, since the fill takes size
// - 2.
QByteArray block(int size, char fill)
{
    return size == 0 ? QByteArray() : char(0xC0) + QByteArray(size - 2, fill) + char(0xC0);
}

QByteArray gbk(const QString &text)
{
    // Expected bytes come from AnsiText itself, so a row using this shows that the file holds what
    // AnsiText gives, not that its conversion is right.
    return AnsiText::encode(text);
}

// This builder and the next two tick a single item and leave the other settings at their defaults.
// Flag and list are separate members, which lets a row untick a filled list or tick an empty one.
ComposeSettings downloads(const QList<ChosenEntry> &entries)
{
    ComposeSettings s;
    s.downloadFingerprintsFlag = true;
    s.downloadList = entries;
    return s;
}

ComposeSettings additions(const QList<ChosenEntry> &entries)
{
    ComposeSettings s;
    s.addEmployeesFlag = true;
    s.addEmployeeList = entries;
    return s;
}

ComposeSettings templates(const QList<ChosenEntry> &entries)
{
    ComposeSettings s;
    s.addFingerprintsFlag = true;
    s.addTemplateList = entries;
    return s;
}

ChosenEntry employee(const char *number, const QString &name = QString(), int department = 0,
                     const QString &password = QString(), int doorFlag = 0)
{
    // Numbers are read as UTF-8 because one row passes Chinese characters where a number belongs.
    return employeeEntry(QString::fromUtf8(number), name, department, password, doorFlag);
}

ChosenEntry stored(const char *number, const QString &name, const char *path)
{
    return templateEntry(QString::fromUtf8(number), name, QString::fromUtf8(path));
}

// AllSent expects mayGoOn and allSent both true; LeftOut expects mayGoOn true and allSent false.
// Stops expects mayGoOn false but allSent still true, so allSent alone does not tell that an
// export succeeded.
enum Outcome { AllSent, LeftOut, Stops };

} // namespace

// Lets the type travel in a QVariant, as test table columns do. The macro specialises a template
// and so has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Outcome)

void TestExportFiles::writesFilesByteForByte_data()
{
    QTest::addColumn<ComposeSettings>("settings");
    QTest::addColumn<Files>("store");
    QTest::addColumn<Files>("written");
    // The flags tell which files were written: 1 for SNDTEPT0.kvq, 2 for SNDTEPT1.kvq, 4 and 8
    // together for YGID.kvq, 16 for YGADD.kvq. An item that yields no file must leave its bits
    // clear.
    QTest::addColumn<int>("flags");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("messages"); // "STORE" stands for the store folder

    // Numbers are padded to six digits and joined without a separator, so 12 and 345 become 000012
    // and 000345. Only the fixed width tells where one number ends.
    QTest::newRow("download list of 12 and 345")
        << downloads({employee("12", "a"), employee("345", "b")}) << Files() << Files{{"YGID.kvq", "000012000345"}}
        << (4 | 8) << AllSent << QStringList();
    QTest::newRow("six-digit number taken whole")
        << downloads({employee("123456", "a"), employee("999999")}) << Files() << Files{{"YGID.kvq", "123456999999"}}
        << (4 | 8) << AllSent << QStringList();
    // The flag decides, not the list: a filled list that is not ticked gives no file. A ticked
    // empty list gives none either, and neither case counts as something left out.
    ComposeSettings unticked = downloads({employee("12", "a")});
    unticked.downloadFingerprintsFlag = false;
    QTest::newRow("list not ticked") << unticked << Files() << Files() << 0 << AllSent << QStringList();
    QTest::newRow("ticked list empty") << downloads({}) << Files() << Files() << 0 << AllSent << QStringList();

    QTest::newRow("Chinese name in GBK")
        << additions({employee("7", "张三", 2, "123", 1)}) << Files()
        << Files{{"YGADD.kvq", gbk(QStringLiteral("(ID,ygadd,7,张三,2,123,1)\r\n"))}} << 16 << AllSent << QStringList();
    // Unlike YGID.kvq, this file takes the number as typed, so 0012 is neither padded nor
    // shortened. Empty fields leave their commas standing next to each other, which keeps the
    // field positions.
    QTest::newRow("empty name and password, number text unchanged")
        << additions({employee("0012"), employee("8", "b", 1, "", 1)}) << Files()
        << Files{{"YGADD.kvq", "(ID,ygadd,0012,,0,,0)\r\n(ID,ygadd,8,b,1,,1)\r\n"}} << 16 << AllSent << QStringList();
    QTest::newRow("comma and parentheses in a name are not escaped")
        << additions({employee("9", "Li, (Wei)", 1)}) << Files() << Files{{"YGADD.kvq", "(ID,ygadd,9,Li, (Wei),1,,0)\r\n"}}
        << 16 << AllSent << QStringList();
    // The limit of six digits does not apply here, since the line has no fixed-width number. The
    // same number in a download list stops the export, as a later row shows.
    QTest::newRow("seven-digit number added as its text")
        << additions({employee("1234567", "a")}) << Files() << Files{{"YGADD.kvq", "(ID,ygadd,1234567,a,0,,0)\r\n"}} << 16
        << AllSent << QStringList();
    // Written as it is, this name would start a second line that reads as a command to delete an
    // employee. The valid entry 8 ahead of it must not be written either. The message shows the
    // break as visible \x0D\x0A text.
    QTest::newRow("line break in a name refused")
        << additions({employee("8", "b"), employee("9", "Li\r\n(ID,ygdel,000001)")}) << Files() << Files() << 0 << Stops
        << QStringList{"员工9 (Li\\x0D\\x0A(ID,ygdel,000001))的姓名或密码包含换行,无法发送到考勤机;未写入任何文件。"};
    // A single line feed is enough for a refusal; it need not be a full CR LF pair.
    QTest::newRow("line break in a password refused, the password not shown")
        << additions({employee("9", "Wei", 0, "12\n34")}) << Files() << Files() << 0 << Stops
        << QStringList{"员工9 (Wei)的姓名或密码包含换行,无法发送到考勤机;未写入任何文件。"};

    // The two blocks differ in length and fill, so swapped, cut or doubled templates show up in
    // the comparison.
    const QByteArray first = block(10, 'a');
    const QByteArray second = block(12, 'b');
    // The underscore in the store file's name sends a template to SNDTEPT1.kvq. A record is the
    // padded number followed by the raw file content, here 6 + 10 and 6 + 12 bytes.
    QTest::newRow("both templates of one employee")
        << templates({stored("7", "张三", "STORE/7.fpt"), stored("7", "张三", "STORE/7_.fpt")})
        << Files{{"7.fpt", first}, {"7_.fpt", second}}
        << Files{{"SNDTEPT0.kvq", "000007" + first}, {"SNDTEPT1.kvq", "000007" + second}} << (1 | 2) << AllSent << QStringList();
    // Number 30 comes before 4 because the list says so; records are not sorted by number.
    QTest::newRow("records in list order, no separator")
        << templates({stored("30", "c", "STORE/30.fpt"), stored("4", "d", "STORE/4.fpt")})
        << Files{{"30.fpt", first}, {"4.fpt", second}} << Files{{"SNDTEPT0.kvq", "000030" + first + "000004" + second}} << 1
        << AllSent << QStringList();
    QTest::newRow("second template only") << templates({stored("5", "e", "STORE/5_.fpt")}) << Files{{"5_.fpt", second}}
                                          << Files{{"SNDTEPT1.kvq", "000005" + second}} << 2 << AllSent << QStringList();
    QTest::newRow("empty template file gives the six digits only")
        << templates({stored("5", "e", "STORE/5.fpt")}) << Files{{"5.fpt", ""}} << Files{{"SNDTEPT0.kvq", "000005"}} << 1
        << AllSent << QStringList();
    QTest::newRow("six-digit number taken whole in a record")
        << templates({stored("123456", "f", "STORE/123456.fpt")}) << Files{{"123456.fpt", first}}
        << Files{{"SNDTEPT0.kvq", "123456" + first}} << 1 << AllSent << QStringList();
    QTest::newRow("name with a comma still finds its template")
        << templates({stored("8", "Li, Wei", "STORE/8_.fpt")}) << Files{{"8_.fpt", second}}
        << Files{{"SNDTEPT1.kvq", "000008" + second}} << 2 << AllSent << QStringList();
    // This row and the next two fix the size limit: 399 bytes pass and 400 are refused, counted
    // over the whole store file without the six digits put in front.
    QTest::newRow("399 bytes sent") << templates({stored("6", "g", "STORE/6.fpt")}) << Files{{"6.fpt", block(399, 'c')}}
                                    << Files{{"SNDTEPT0.kvq", "000006" + block(399, 'c')}} << 1 << AllSent << QStringList();
    // Only the oversized template is dropped. The entry after it is still written and the run may
    // go on, hence LeftOut and not Stops.
    QTest::newRow("first template of 400 bytes refused with its path")
        << templates({stored("6", "g", "STORE/6.fpt"), stored("7", "h", "STORE/7.fpt")})
        << Files{{"6.fpt", block(400, 'c')}, {"7.fpt", first}} << Files{{"SNDTEPT0.kvq", "000007" + first}} << 1 << LeftOut
        << QStringList{"Template file 'STORE/6.fpt'err"};
    QTest::newRow("second template of 400 bytes refused with its path")
        << templates({stored("6", "g", "STORE/6_.fpt")}) << Files{{"6_.fpt", block(400, 'c')}} << Files() << 0 << LeftOut
        << QStringList{"Template file 'STORE/6_.fpt'err"};
    QTest::newRow("missing template file left out")
        << templates({stored("6", "g", "STORE/6.fpt"), stored("7", "h", "STORE/7.fpt")}) << Files{{"7.fpt", first}}
        << Files{{"SNDTEPT0.kvq", "000007" + first}} << 1 << LeftOut << QStringList{"file 'STORE/6.fpt'open err"};
    QTest::newRow("entry without a path") << templates({stored("6", "g", "")}) << Files() << Files() << 0 << LeftOut
                                          << QStringList{"file ''open err"};

    // A number that does not fit the six digits stops the whole export: the valid 12 before it is
    // not written either.
    QTest::newRow("seven-digit download refused")
        << downloads({employee("12", "a"), employee("1234567", "张三")}) << Files() << Files() << 0 << Stops
        << QStringList{"Employee 1234567 (张三): the terminal takes employee numbers from 0 to 999999 only; nothing was written."};
    QTest::newRow("download without a number refused")
        << downloads({employee("张三", "x")}) << Files() << Files() << 0 << Stops
        << QStringList{"Employee 张三 (x): the terminal takes employee numbers from 0 to 999999 only; nothing was written."};
    // The store is empty here, yet the only message is about the number. The range check must
    // therefore come before the attempt to open the template file.
    QTest::newRow("negative template number refused")
        << templates({stored("-5", "f", "STORE/x.fpt")}) << Files() << Files() << 0 << Stops
        << QStringList{"Employee -5 (f): the terminal takes employee numbers from 0 to 999999 only; nothing was written."};

    ComposeSettings all = downloads({employee("1", "a")});
    all.addEmployeesFlag = true;
    all.addEmployeeList = {employee("1", "a")};
    all.addFingerprintsFlag = true;
    all.addTemplateList = {stored("1", "a", "STORE/1.fpt"), stored("1", "a", "STORE/1_.fpt")};
    QTest::newRow("all four files") << all << Files{{"1.fpt", first}, {"1_.fpt", second}}
                                    << Files{{"YGID.kvq", "000001"},
                                             {"YGADD.kvq", "(ID,ygadd,1,a,0,,0)\r\n"},
                                             {"SNDTEPT0.kvq", "000001" + first},
                                             {"SNDTEPT1.kvq", "000001" + second}}
                                    << (1 | 2 | 4 | 8 | 16) << AllSent << QStringList();
}

void TestExportFiles::writesFilesByteForByte()
{
    QFETCH(ComposeSettings, settings);
    QFETCH(Files, store);
    QFETCH(Files, written);
    QFETCH(int, flags);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, messages);
    Workspace w;
    w.fillStore(store);
    // The real store path exists only now that the Workspace has been built, so it replaces
    // "STORE" before the settings are used. The expected messages get the same treatment below.
    settings.addTemplateList = w.placed(settings.addTemplateList);
    RecordingPrompts prompts;
    const ExportResult result = WriteExportFiles(w.staging(), settings, LanguageFile(QString()), prompts);
    QCOMPARE(prompts.messages, w.placed(messages));
    QCOMPARE(result.mayGoOn, outcome != Stops);
    QCOMPARE(result.allSent, outcome != LeftOut);
    QCOMPARE(result.flags.toInt(), flags);
    // Comparing the whole map checks names and content at once, and a file that should not be
    // there fails the test too.
    QCOMPARE(w.stagedFiles(), written);
}

void TestExportFiles::endsWhenAFileCannotBeWritten_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("message");
    // Names of the files still in the staging folder, sorted as the keys of a QMap are. The rows
    // show the order of writing: YGID, YGADD, SNDTEPT0, SNDTEPT1. Files finished before the
    // failure are not taken back.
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
    // Both templates must be there so that all four files are due; otherwise a blocked file might
    // never be attempted.
    w.fillStore({{"1.fpt", block(8, 'a')}, {"1_.fpt", block(8, 'b')}});
    // A folder in the way of the file: it can be neither created nor replaced.
    QVERIFY(QDir().mkpath(w.staging() + u'/' + blocked + QStringLiteral("/inner")));
    ComposeSettings s = downloads({employee("1", "a")});
    s.addEmployeesFlag = true;
    s.addEmployeeList = {employee("1", "a")};
    s.addFingerprintsFlag = true;
    s.addTemplateList = w.placed({stored("1", "a", "STORE/1.fpt"), stored("1", "a", "STORE/1_.fpt")});
    RecordingPrompts prompts;
    QVERIFY(!WriteExportFiles(w.staging(), s, LanguageFile(QString()), prompts).mayGoOn);
    // Exactly one message: the first file that cannot be created ends the run, and the later ones
    // are not tried.
    QCOMPARE(prompts.messages, QStringList{message});
    QCOMPARE(w.stagedFiles().keys(), left);
}

void TestExportFiles::composeAddsLinesForTheFiles()
{
    Workspace w;
    w.fillStore({{"1.fpt", block(8, 'a')}, {"1_.fpt", block(8, 'b')}});
    ComposeSettings s = downloads({employee("1", "a")});
    s.loginPassword = QStringLiteral("003817");
    s.driveText = w.root.filePath(QStringLiteral("disk/"));
    QDir().mkpath(s.driveText);
    s.deleteFlag = true;
    s.deleteList = {employee("999999", "z")};
    s.downloadEmployeesFlag = true;
    s.addEmployeesFlag = true;
    s.addEmployeeList = {employee("1", "a")};
    s.addFingerprintsFlag = true;
    s.addTemplateList = w.placed({stored("1", "a", "STORE/1.fpt"), stored("1", "a", "STORE/1_.fpt")});
    RecordingPrompts prompts;
    QCOMPARE(ComposeCommands(s, w.staging(), LanguageFile(QString()), prompts), ComposeOutcome::Delivered);
    QCOMPARE(prompts.messages, QStringList());
    const QString exchange = w.root.filePath(QStringLiteral("disk/KVQ"));
    QFile command(exchange + QStringLiteral("/COMMAND.kvq"));
    QVERIFY(command.open(QIODevice::ReadOnly));
    QCOMPARE(command.readAll(), QByteArray("(ID,password,003817)\r\n(ID,ygdel,999999)\r\n(ID,ygdata)\r\n(ID,ygadd,1,1,1,1)\r\n"
                                           "(ID,sendtemplet,0)\r\n(ID,sendtemplet,1)\r\n(ID,gettemplet,0)\r\n"
                                           "(ID,gettemplet,1)\r\n(ID,saveinfo)\r\n"));
    // entryList sorts by name by default, so the expected names are in alphabetical order, not in
    // the order of writing.
    QCOMPARE(QDir(exchange).entryList(QDir::Files),
             (QStringList{"COMMAND.kvq", "SNDTEPT0.kvq", "SNDTEPT1.kvq", "YGADD.kvq", "YGID.kvq"}));
}

void TestExportFiles::composeRefusesDeletionsBeyondSixDigits()
{
    Workspace w;
    // This addition is valid and would give YGADD.kvq on its own. With it in the settings, the
    // empty staging folder below shows that a bad deletion holds back the other items too.
    ComposeSettings s = additions({employee("1", "a")});
    s.loginPassword = QStringLiteral("003817");
    s.driveText = w.root.filePath(QStringLiteral("disk/"));
    QDir().mkpath(s.driveText);
    s.deleteFlag = true;
    // 1000000 is the first number past the limit; composeAddsLinesForTheFiles deletes 999999
    // without complaint.
    s.deleteList = {employee("12"), employee("1000000")};
    RecordingPrompts prompts;
    QCOMPARE(ComposeCommands(s, w.staging(), LanguageFile(QString()), prompts), ComposeOutcome::Stopped);
    // An employee without a name is reported by number alone, without empty parentheses.
    QCOMPARE(prompts.messages,
             QStringList{"Employee 1000000: the terminal takes employee numbers from 0 to 999999 only; nothing was written."});
    QVERIFY(w.stagedFiles().isEmpty());
    QVERIFY(!QFile::exists(w.root.filePath(QStringLiteral("disk/KVQ"))));
}

// The rest goes to the disk, and the outcome says it is not all.
void TestExportFiles::composeTellsOfATemplateLeftOut()
{
    Workspace w;
    w.fillStore({{"1.fpt", block(8, 'a')}});
    // The store holds 1.fpt only, so the entry for 2 cannot be opened while the entry for 1 can.
    ComposeSettings s = templates(w.placed({stored("1", "a", "STORE/1.fpt"), stored("2", "b", "STORE/2.fpt")}));
    s.loginPassword = QStringLiteral("003817");
    // No slash at the end here, unlike in the two tests above; the files must still arrive in
    // disk/KVQ.
    s.driveText = w.root.filePath(QStringLiteral("disk"));
    QDir().mkpath(s.driveText);
    RecordingPrompts prompts;
    QCOMPARE(ComposeCommands(s, w.staging(), LanguageFile(QString()), prompts), ComposeOutcome::PartlyDelivered);
    QCOMPARE(prompts.messages, QStringList{"file '" + w.store() + "/2.fpt'open err"});
    const QString exchange = w.root.filePath(QStringLiteral("disk/KVQ"));
    QCOMPARE(QDir(exchange).entryList(QDir::Files), (QStringList{"COMMAND.kvq", "SNDTEPT0.kvq"}));
    QFile records(exchange + QStringLiteral("/SNDTEPT0.kvq"));
    QVERIFY(records.open(QIODevice::ReadOnly));
    // The failed entry leaves no trace in the file, not even its six digits, which would shift the
    // records after it.
    QCOMPARE(records.readAll(), "000001" + block(8, 'a'));
}

QTEST_GUILESS_MAIN(TestExportFiles)
#include "tst_exportfiles.moc"
