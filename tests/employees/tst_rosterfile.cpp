#include "TestDatabase.h"

#include "employees/RosterFile.h"
#include "text/AnsiText.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>
#include <zlib.h>

// The employee file (花名册) into the employee tables: every form it comes
// in, every problem named by line and column with nothing stored, a round
// trip through the CSV form, and a file of 100,000 lines.
class TestRosterFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void readsEveryForm_data();
    void readsEveryForm();
    void problemsOnManyLinesAreNamed();
    void titleRowProblems_data();
    void titleRowProblems();
    void workbookPartsAreBounded();
    void emptyCellsLeaveFieldsAsTheyAre();
    void roundTripChangesNothing();
    void hundredThousandLines();

private:
    RosterOutcome import(const QByteArray &bytes, bool dryRun = false);
    QStringList stored();

    QTemporaryDir m_dir;
    std::unique_ptr<TestDatabase> m_fixture;
    std::unique_ptr<AttendanceDatabase> m_database;
    std::unique_ptr<StaffStore> m_store;
    int m_created = 0;
};

namespace {

const StaffAuthor kFile{QStringLiteral("ann"), QString(), QStringLiteral("file"), QDateTime(QDate(2027, 1, 4), QTime(9, 0), Qt::UTC)};

// The same three employees in each form: a department by name and by
// number, dates as spreadsheets write them, 在职 for no leaving date.
const QString kCsv = QStringLiteral(
    "姓名,工号,部门,入职日期,离职日期,参加工作日期,班组\r\n"
    "张三,0012,生产部,2025/1/15,,2010/7/1,甲班\r\n"
    "\"李,四\",13,2,2024-03-01,2026-06-30,,\r\n"
    "王五,14,,2023-09-09,在职,,\r\n");

const QStringList kExpected{
    QStringLiteral("12|张三|2|2025-01-15||2010-07-01|甲班"),
    QStringLiteral("13|李,四|2|2024-03-01|2026-06-30||"),
    QStringLiteral("14|王五|0|2023-09-09|||"),
};

QByteArray workbook(const QString &path)
{
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    workbook_add_worksheet(book, "其他"); // only the first sheet is read
    lxw_format *dates = workbook_add_format(book);
    format_set_num_format(dates, "yyyy-mm-dd");
    const char *titles[] = {"工号", "姓名", "部门", "入职日期", "离职日期", "参加工作日期", "班组"};
    for (int column = 0; column < 7; ++column)
        worksheet_write_string(sheet, 0, lxw_col_t(column), titles[column], nullptr);
    lxw_datetime hired12{2025, 1, 15, 0, 0, 0};
    lxw_datetime start12{2010, 7, 1, 0, 0, 0};
    lxw_datetime hired13{2024, 3, 1, 0, 0, 0};
    lxw_datetime left13{2026, 6, 30, 0, 0, 0};
    worksheet_write_number(sheet, 1, 0, 12, nullptr);
    worksheet_write_string(sheet, 1, 1, "张三", nullptr);
    worksheet_write_string(sheet, 1, 2, "生产部", nullptr);
    worksheet_write_datetime(sheet, 1, 3, &hired12, dates);
    worksheet_write_datetime(sheet, 1, 5, &start12, dates);
    worksheet_write_string(sheet, 1, 6, "甲班", nullptr);
    worksheet_write_string(sheet, 2, 0, "13", nullptr);
    worksheet_write_string(sheet, 2, 1, "李,四", nullptr);
    worksheet_write_number(sheet, 2, 2, 2, nullptr);
    worksheet_write_datetime(sheet, 2, 3, &hired13, dates);
    worksheet_write_datetime(sheet, 2, 4, &left13, dates);
    worksheet_write_number(sheet, 3, 0, 14, nullptr);
    worksheet_write_string(sheet, 3, 1, "王五", nullptr);
    worksheet_write_string(sheet, 3, 3, "2023-09-09", nullptr);
    worksheet_write_string(sheet, 3, 4, "在职", nullptr);
    if (workbook_close(book) != LXW_NO_ERROR)
        qFatal("the workbook cannot be written");
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void put16(QByteArray &bytes, quint32 value)
{
    bytes += char(value & 0xFF);
    bytes += char(value >> 8 & 0xFF);
}

void put32(QByteArray &bytes, quint32 value)
{
    put16(bytes, value & 0xFFFF);
    put16(bytes, value >> 16);
}

// A zip of one part, deflated, whose headers claim `claimed` bytes unpacked.
QByteArray zipOf(const QByteArray &name, const QByteArray &content, quint32 claimed)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray packed(qsizetype(deflateBound(&stream, uLong(content.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(content.constData()));
    stream.avail_in = uInt(content.size());
    stream.next_out = reinterpret_cast<Bytef *>(packed.data());
    stream.avail_out = uInt(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    const auto header = [&](QByteArray &bytes) {
        put16(bytes, 20);  // version needed
        put16(bytes, 0);   // flags
        put16(bytes, 8);   // deflated
        put32(bytes, 0);   // time and date
        put32(bytes, 0);   // crc, not checked
        put32(bytes, quint32(packed.size()));
        put32(bytes, claimed);
        put16(bytes, quint32(name.size()));
        put16(bytes, 0);
    };
    QByteArray zip;
    put32(zip, 0x04034b50);
    header(zip);
    zip += name + packed;
    const qsizetype directory = zip.size();
    put32(zip, 0x02014b50);
    put16(zip, 20);
    header(zip);
    put16(zip, 0); // comment
    put16(zip, 0); // disk
    put16(zip, 0); // internal attributes
    put32(zip, 0); // external attributes
    put32(zip, 0); // local header at 0
    zip += name;
    const qsizetype size = zip.size() - directory;
    put32(zip, 0x06054b50);
    put32(zip, 0);
    put16(zip, 1);
    put16(zip, 1);
    put32(zip, quint32(size));
    put32(zip, quint32(directory));
    put16(zip, 0);
    return zip;
}

QString problemLine(const RosterProblem &problem)
{
    return QStringLiteral("%1 %2 %3 %4%5")
        .arg(problem.line)
        .arg(problem.column.isEmpty() ? QStringLiteral("-") : problem.column)
        .arg(int(problem.kind))
        .arg(problem.value, problem.otherLine ? QStringLiteral(" @%1").arg(problem.otherLine) : QString());
}

} // namespace

void TestRosterFile::init()
{
    m_fixture = std::make_unique<TestDatabase>();
    QString error;
    QVERIFY2(m_fixture->createSqlite(m_dir.filePath(QStringLiteral("roster%1.db").arg(++m_created)), &error), qPrintable(error));
    DatabaseError failure;
    m_database = AttendanceDatabase::open(m_fixture->connectionString(), &failure);
    QVERIFY2(m_database, qPrintable(failure.text));
    m_store = std::make_unique<StaffStore>(*m_database);
    QVERIFY2(m_store->open(&failure), qPrintable(failure.text));
    StaffRefusal refusal;
    for (const Department &department : {Department{1, QStringLiteral("总部"), std::nullopt}, Department{2, QStringLiteral("生产部"), 1}})
        QVERIFY(m_store->addDepartment(department, kFile, &refusal, &failure) && refusal.kind == StaffRefusal::None);
}

void TestRosterFile::cleanup()
{
    m_store.reset();
    m_database.reset();
    m_fixture.reset();
}

RosterOutcome TestRosterFile::import(const QByteArray &bytes, bool dryRun)
{
    return ImportRoster(*m_store, bytes, dryRun, kFile);
}

QStringList TestRosterFile::stored()
{
    QList<StaffEmployee> employees;
    DatabaseError error;
    if (!m_store->employees(&employees, &error))
        return {error.text};
    QStringList lines;
    for (const StaffEmployee &employee : std::as_const(employees))
        lines += QStringList{employee.userid, employee.name, QString::number(employee.department.value_or(-1)),
                             StaffDateText(employee.hired), StaffDateText(employee.left), StaffDateText(employee.workStart),
                             employee.team.value_or(QString())}
                     .join(u'|');
    return lines;
}

void TestRosterFile::readsEveryForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8") << kCsv.toUtf8();
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + kCsv.toUtf8();
    QTest::newRow("GBK") << AnsiText::encode(kCsv);
    QTest::newRow("LF only") << QString(kCsv).remove(u'\r').toUtf8();
    QTest::newRow("XLSX") << workbook(m_dir.filePath(QStringLiteral("roster.xlsx")));
}

void TestRosterFile::readsEveryForm()
{
    QFETCH(QByteArray, bytes);
    const RosterOutcome dry = import(bytes, true);
    QCOMPARE(dry.status, RosterOutcome::Checked);
    QCOMPARE(dry.added, 3);
    QCOMPARE(stored(), QStringList());

    const RosterOutcome outcome = import(bytes);
    QCOMPARE(outcome.status, RosterOutcome::Applied);
    QVERIFY(outcome.problems.isEmpty());
    QCOMPARE(outcome.added, 3);
    QCOMPARE(stored(), kExpected);
    const RosterOutcome again = import(bytes);
    QCOMPARE(again.unchanged, 3);
    QCOMPARE(again.added + again.changed, 0);
}

void TestRosterFile::problemsOnManyLinesAreNamed()
{
    const QString file = QStringLiteral(
        "工号,姓名,部门,入职日期,离职日期\n"
        "12,张三,生产部,2025-01-15,\n"        // fine
        "13,李四,销售部,2025-02-30,\n"        // 3: unknown department, no such date
        "12,张三,,,\n"                         // 4: 12 twice
        "14,王五,,2025-05-01,2025-04-30\n"    // 5: leaves before joining
        "1x,赵六,,,\n"                         // 6: no number
        ",钱七,,,\n"                           // 7: no number at all
        "15,%1,,2025/13/1,\n"                  // 8: too long a name, month 13
        "16,孙八,9,,\n");                      // 9: no department 9
    const RosterOutcome outcome = import(file.arg(QString(kMaxTextLength + 1, u'名')).toUtf8());
    QCOMPARE(outcome.status, RosterOutcome::Refused);
    QStringList problems;
    for (const RosterProblem &problem : outcome.problems)
        problems += problemLine(problem);
    const auto line = [](int number, const char *column, RosterProblem::Kind kind, const QString &value = {}) {
        return QStringLiteral("%1 %2 %3 %4").arg(number).arg(QString::fromUtf8(column)).arg(int(kind)).arg(value);
    };
    QCOMPARE(problems, (QStringList{
                           line(3, "部门", RosterProblem::UnknownDepartment, QStringLiteral("销售部")),
                           line(3, "入职日期", RosterProblem::NotADate, QStringLiteral("2025-02-30")),
                           line(4, "工号", RosterProblem::DuplicateNumber, QStringLiteral("12 @2")),
                           line(5, "离职日期", RosterProblem::LeftBeforeHired),
                           line(6, "工号", RosterProblem::NotANumber, QStringLiteral("1x")),
                           line(7, "工号", RosterProblem::NoNumber),
                           line(8, "入职日期", RosterProblem::NotADate, QStringLiteral("2025/13/1")),
                           line(9, "部门", RosterProblem::UnknownDepartment),
                       }));
    // The name's length is judged once its line has no other problem.
    const RosterOutcome longName = import(QStringLiteral("工号,姓名\n15,%1\n").arg(QString(kMaxTextLength + 1, u'名')).toUtf8());
    QCOMPARE(longName.problems.size(), 1);
    QCOMPARE(problemLine(longName.problems[0]), line(2, "姓名", RosterProblem::TooLong));
    QCOMPARE(stored(), QStringList());

    // A problem on every line of a long file: the first ones are named, the rest counted.
    QByteArray flood = "工号,入职日期\n";
    for (int i = 0; i < kMaxNamedProblems + 500; ++i)
        flood += QByteArray::number(i + 1) + ",2025-02-30\n";
    const RosterOutcome flooded = import(flood);
    QCOMPARE(flooded.status, RosterOutcome::Refused);
    QCOMPARE(flooded.problems.size(), kMaxNamedProblems);
    QCOMPARE(flooded.unnamedProblems, 500);
    QCOMPARE(stored(), QStringList());
}

void TestRosterFile::titleRowProblems_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("problem");
    QTest::newRow("unknown column") << QByteArray("工号,入职时间\n1,2025-01-01\n") << "1 - 2 入职时间";
    QTest::newRow("a column twice") << QByteArray("工号,姓名,姓名\n") << "1 姓名 3 姓名";
    QTest::newRow("no 工号") << QByteArray("姓名,部门\n张三,1\n") << "1 工号 1 ";
    QTest::newRow("empty file") << QByteArray() << "1 工号 1 ";
    QTest::newRow("damaged workbook") << QByteArray("PK\x03\x04garbage", 11) << "0 - 0 it is no zip file (a workbook is one)";
}

void TestRosterFile::titleRowProblems()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, problem);
    const RosterOutcome outcome = import(bytes);
    QCOMPARE(outcome.status, RosterOutcome::Refused);
    QCOMPARE(outcome.problems.size(), 1);
    QCOMPARE(problemLine(outcome.problems[0]), problem);
}

void TestRosterFile::workbookPartsAreBounded()
{
    const QByteArray name = "xl/worksheets/sheet1.xml";
    const QByteArray sheet = "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>工号</t></is></c></row>"
                             "<row r=\"2\"><c r=\"A2\"><v>12</v></c></row></sheetData></worksheet>";
    // A hand-made workbook of one sheet is read, whatever size its headers claim.
    QCOMPARE(import(zipOf(name, sheet, 7)).status, RosterOutcome::Applied);
    QCOMPARE(stored(), QStringList{QStringLiteral("12||0||||")});
    // 130 MiB of blanks packed into a small file is refused once past the bound.
    const QByteArray bomb = sheet.left(sheet.size() - 24) + QByteArray(130 * 1024 * 1024, ' ') + sheet.right(24);
    const RosterOutcome refused = import(zipOf(name, bomb, 100));
    QCOMPARE(refused.status, RosterOutcome::Refused);
    QCOMPARE(problemLine(refused.problems.value(0)), QStringLiteral("0 - 0 its part xl/worksheets/sheet1.xml unpacks to more than 128 MiB"));
    // A directory pointing outside the file.
    QByteArray broken = zipOf(name, sheet, 7);
    broken[broken.size() - 3] = char(0x7F); // the directory offset's high byte
    QCOMPARE(problemLine(import(broken).problems.value(0)), QStringLiteral("0 - 0 its zip directory lies outside the file"));
}

void TestRosterFile::emptyCellsLeaveFieldsAsTheyAre()
{
    QCOMPARE(import(kCsv.toUtf8()).status, RosterOutcome::Applied);
    // Only 13's leaving date goes; 12 stands as it was.
    const RosterOutcome outcome = import(QByteArray("工号,姓名,离职日期,班组\n13,,在职,\n12,,,\n"));
    QCOMPARE(outcome.status, RosterOutcome::Applied);
    QCOMPARE(outcome.changed, 1);
    QCOMPARE(outcome.unchanged, 1);
    QStringList expected = kExpected;
    expected[1] = QStringLiteral("13|李,四|2|2024-03-01|||");
    QCOMPARE(stored(), expected);
}

void TestRosterFile::roundTripChangesNothing()
{
    QCOMPARE(import(kCsv.toUtf8()).status, RosterOutcome::Applied);
    // A name with a quote and a comma, a department no longer kept; a
    // control character is written as its escape.
    QVERIFY(m_fixture->exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('20', 'A \"B\", C', '', 0, 77)")));
    QVERIFY(m_fixture->exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('21', 'X' || char(27) || '[2J', '', 0, 2)")));
    QList<StaffEmployee> employees;
    DatabaseError error;
    QVERIFY(m_store->employees(&employees, &error));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(WriteRosterCsv(buffer, employees));
    QVERIFY(!buffer.data().contains('\x1B'));
    QVERIFY(buffer.data().contains("21,X\\x1B[2J,2"));
    const RosterOutcome outcome = import(buffer.data());
    QCOMPARE(outcome.status, RosterOutcome::Applied);
    QCOMPARE(outcome.unchanged, 4);
    QCOMPARE(outcome.changed, 1); // 21's name now reads as its escape
    QCOMPARE(outcome.added, 0);
    QList<StaffChangeEntry> changes;
    QVERIFY(m_store->history(QStringLiteral("employee"), QStringLiteral("20"), &changes, &error));
    QVERIFY(changes.isEmpty());
}

void TestRosterFile::hundredThousandLines()
{
    QByteArray file = "工号,姓名,部门,入职日期,班组\n";
    for (int i = 1; i <= 100000; ++i)
        file += QByteArray::number(i) + ",员工" + QByteArray::number(i) + ",2,2024-01-" + QByteArray::number(10 + i % 19)
            + ",甲班\n";
    const RosterOutcome outcome = import(file);
    QCOMPARE(outcome.status, RosterOutcome::Applied);
    QCOMPARE(outcome.added, 100000);
    QList<StaffEmployee> employees;
    DatabaseError error;
    QVERIFY(m_store->employees(&employees, &error));
    QCOMPARE(employees.size(), 100000);
    QCOMPARE(employees.last().userid, QStringLiteral("100000"));
    QCOMPARE(employees.last().hired, QDate(2024, 1, 10 + 100000 % 19));
}

QTEST_GUILESS_MAIN(TestRosterFile)
#include "tst_rosterfile.moc"
