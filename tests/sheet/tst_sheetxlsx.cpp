#include "ReportFixture.h"
#include "TestDatabase.h"
#include "core/BalanceWriters.h"
#include "core/SheetXlsx.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The XLSX workbook read back by a reader that shares nothing with the
// writer (Debian's python3-openpyxl): the month grids with their symbols,
// colours and legend, the totals and the daily rows, from the writer and
// from kvq sheet.
class TestSheetXlsx : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void gridsTotalsAndDaysReadBack();
    void payPeriodGridCrossesTheMonthEnd();
    void failedDeviceIsReported();
    void longCellsAreCut_data();
    void longCellsAreCut();
    void kvqSheetWritesTheWorkbook();
    void totalsCarryTheBalances();
    void balanceWorkbookHasTheCsvColumns();
    void kvqSheetWorkbookCarriesTheBalances();

private:
    QTemporaryDir m_dir;
};

namespace {

// A workbook as the reader saw it: per sheet, "A1" to [value, fill or null].
struct Workbook
{
    QStringList sheets;
    QJsonObject cells;
    QJsonObject setup; // per sheet: its print setup
    QString error;

    QJsonValue value(const QString &sheet, const QString &cell) const
    {
        const QJsonArray entry = cells[sheet].toObject()[cell].toArray();
        return entry.isEmpty() ? QJsonValue() : entry.at(0);
    }
    QString fill(const QString &sheet, const QString &cell) const
    {
        return cells[sheet].toObject()[cell].toArray().at(1).toString();
    }
    QString text(const QString &sheet, const QString &cell) const { return value(sheet, cell).toString(); }
    QString numberFormat(const QString &sheet, const QString &cell) const
    {
        return cells[sheet].toObject()[cell].toArray().at(2).toString();
    }
};

Workbook readBack(const QString &file)
{
    Workbook workbook;
    QProcess reader;
    reader.start(QStringLiteral(KVQ_OPENPYXL_PYTHON), {QStringLiteral(KVQ_XLSX_CELLS), file});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        workbook.error = QStringLiteral("openpyxl (python3-openpyxl, installed by scripts/setup.sh) did not read %1: %2")
                             .arg(file, QString::fromUtf8(reader.readAllStandardError()) + reader.errorString());
        return workbook;
    }
    const QJsonObject json = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    for (const QJsonValue &name : json[QStringLiteral("sheets")].toArray())
        workbook.sheets += name.toString();
    workbook.cells = json[QStringLiteral("cells")].toObject();
    workbook.setup = json[QStringLiteral("setup")].toObject();
    return workbook;
}

// The spreadsheet's name of a column: 0 is A, 26 is AA.
QString columnName(int column)
{
    QString name;
    for (++column; column > 0; column = (column - 1) / 26)
        name.prepend(QChar(u'A' + (column - 1) % 26));
    return name;
}

QString cell(int column, int row)
{
    return columnName(column) + QString::number(row);
}

DailyRow day(const char *date, DayStatus status)
{
    DailyRow row;
    row.date = QDate::fromString(QString::fromLatin1(date), Qt::ISODate);
    row.status = status;
    row.shift = QStringLiteral("白班");
    row.instance = ShiftInstance{}; // a working day
    row.rule = QStringLiteral("why");
    if (status == DayStatus::Late)
        row.lateMinutes = 12;
    if (status == DayStatus::Absent)
        row.absentHalfDays = 2;
    if (status == DayStatus::Leave)
        row.leave = LeaveTaken{QStringLiteral("事假"), std::nullopt};
    if (status == DayStatus::Rest || status == DayStatus::Holiday)
        row.instance.reset();
    return row;
}

const int kFirstDayColumn = 4;

// The row of a grid's header (1 for the first), which the legend's rows push down: the
// day of the month in it, the weekday under it, the employees from the row after.
int headerRow(const Workbook &workbook, const QString &sheet)
{
    for (int row = 1; row < 100; ++row) {
        if (workbook.text(sheet, cell(0, row)) == u"工号")
            return row;
    }
    return -1;
}

// The cells above a grid's header, each "A1" to its [value, fill], but the title and 图例.
QMap<QString, QJsonArray> legendCells(const Workbook &workbook, const QString &sheet)
{
    QMap<QString, QJsonArray> found;
    const int header = headerRow(workbook, sheet);
    const QJsonObject cells = workbook.cells[sheet].toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const int row = it.key().sliced(it.key().indexOf(QRegularExpression(QStringLiteral("\\d")))).toInt();
        if (row > 1 && row < header && !it.key().startsWith(u'A'))
            found[it.key()] = it.value().toArray();
    }
    return found;
}

// Each symbol's fill in the legend, which tells the symbols apart.
QMap<QString, QString> legendFills(const Workbook &workbook, const QString &sheet)
{
    QMap<QString, QString> fills;
    const QMap<QString, QJsonArray> cells = legendCells(workbook, sheet);
    for (const QJsonArray &entry : cells) {
        if (!entry.at(1).isNull())
            fills[entry.at(0).toString()] = entry.at(1).toString();
    }
    return fills;
}

// The index of a cell's column: "D2" is 3.
int columnOf(const QString &at)
{
    int column = 0;
    for (const QChar c : at) {
        if (!c.isLetter())
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
    }
    return column - 1;
}

} // namespace

void TestSheetXlsx::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestSheetXlsx::gridsTotalsAndDaysReadBack()
{
    // Two months' ends: 2024-02-26 to 2024-03-05, in a grid each.
    const SheetEmployee seven{QStringLiteral("7"), QStringLiteral("张三"), 1, QStringLiteral("生产部")};
    // 工号 is a number where it is one; "030" stays the text it is.
    const SheetEmployee thirty{QStringLiteral("030"), QString(), std::nullopt};
    const QList<DailyRow> sevensDays{
        day("2024-02-26", DayStatus::Present),    day("2024-02-27", DayStatus::Late),
        day("2024-02-28", DayStatus::Early),      day("2024-02-29", DayStatus::LateEarly),
        day("2024-03-01", DayStatus::MissingIn),  day("2024-03-02", DayStatus::MissingOut),
        day("2024-03-03", DayStatus::Absent),     day("2024-03-04", DayStatus::HalfDay),
        day("2024-03-05", DayStatus::Leave)};
    // No row for 2024-02-27: the cell stays empty, as does a pending day's.
    // Absent in the afternoon of 2024-03-04, on leave in the morning: both halves, in 旷's colour.
    DailyRow halfLeave = day("2024-03-04", DayStatus::Absent);
    halfLeave.absentHalfDays = 1;
    halfLeave.leave = LeaveTaken{QStringLiteral("事假"), HalfDay::Morning};
    const QList<DailyRow> thirtysDays{day("2024-02-26", DayStatus::Rest), day("2024-02-28", DayStatus::Holiday),
                                      halfLeave, day("2024-03-05", DayStatus::Pending)};
    MonthRow sevensTotals;
    for (const DailyRow &row : sevensDays)
        sevensTotals.add(row);
    sevensTotals.shiftDays[QStringLiteral("夜班")] = 3; // as nights with punches would count
    MonthRow thirtysTotals;
    for (const DailyRow &row : thirtysDays)
        thirtysTotals.add(row);

    const QString path = m_dir.filePath(QStringLiteral("writer.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    XlsxSheetWriter writer(&file, QDate(2024, 2, 26), QDate(2024, 3, 5), true);
    const QStringList leaveKinds{QStringLiteral("事假"), QStringLiteral("病假")};
    writer.useLeaveKinds(leaveKinds);
    const QStringList shifts{QStringLiteral("白班"), QStringLiteral("夜班")};
    writer.useShifts(shifts);
    QVERIFY2(writer.begin(), qPrintable(writer.errorString()));
    QVERIFY2(writer.addEmployee(seven, sevensDays, sevensTotals), qPrintable(writer.errorString()));
    QVERIFY2(writer.addEmployee(thirty, thirtysDays, thirtysTotals), qPrintable(writer.errorString()));
    QVERIFY2(writer.finish(), qPrintable(writer.errorString()));
    file.close();

    const Workbook book = readBack(path);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.sheets, (QStringList{QStringLiteral("2024-02"), QStringLiteral("2024-03"), QStringLiteral("汇总"),
                                       QStringLiteral("明细")}));

    // The grids: days of the month over weekdays, then a symbol per day.
    const struct
    {
        QString sheet;
        QList<int> days;
        QString weekdays;
        QStringList seven;
        QStringList thirty;
    } grids[] = {
        {QStringLiteral("2024-02"), {26, 27, 28, 29}, QStringLiteral("一二三四"),
         {QStringLiteral("√"), QStringLiteral("迟"), QStringLiteral("早"), QStringLiteral("迟早")},
         {QStringLiteral("休"), QString(), QStringLiteral("节"), QString()}},
        {QStringLiteral("2024-03"), {1, 2, 3, 4, 5}, QStringLiteral("五六日一二"),
         {QStringLiteral("缺"), QStringLiteral("缺"), QStringLiteral("旷"), QStringLiteral("半"), QStringLiteral("假")},
         {QString(), QString(), QString(), QStringLiteral("假/旷"), QString()}},
    };
    for (const auto &grid : grids) {
        const int kHeaderRow = headerRow(book, grid.sheet);
        const int kFirstEmployeeRow = kHeaderRow + 2;
        QVERIFY2(kHeaderRow > 3, qPrintable(grid.sheet));
        QMap<QString, QString> legend = legendFills(book, grid.sheet);
        // A half day's entry says how such a cell reads; its colour is the worked half's.
        QCOMPARE(legend.take(QStringLiteral("假/√")), legend.value(QStringLiteral("√")));
        const QStringList symbols = legend.keys();
        QCOMPARE(QSet<QString>(symbols.cbegin(), symbols.cend()),
                 (QSet<QString>{QStringLiteral("√"), QStringLiteral("迟"), QStringLiteral("早"), QStringLiteral("迟早"),
                                QStringLiteral("缺"), QStringLiteral("旷"), QStringLiteral("半"), QStringLiteral("假"),
                                QStringLiteral("休"), QStringLiteral("节"), QStringLiteral("无"), QStringLiteral("未"), QString()}));
        QCOMPARE(QSet<QString>(legend.cbegin(), legend.cend()).size(), legend.size()); // one colour per symbol
        // The legend lies within the day columns, so that one page wide is the grid's width.
        const QMap<QString, QJsonArray> legendAt = legendCells(book, grid.sheet);
        QStringList meanings;
        for (auto it = legendAt.cbegin(); it != legendAt.cend(); ++it) {
            QVERIFY2(columnOf(it.key()) < kFirstDayColumn + grid.days.size(), qPrintable(grid.sheet + u' ' + it.key()));
            meanings += it.value().at(0).toString();
        }
        QVERIFY(meanings.contains(QStringLiteral("旷工")));
        QVERIFY(meanings.contains(QStringLiteral("半天请假(上午/下午),底色随上班的半天")));
        QCOMPARE(book.setup[grid.sheet].toObject()[QStringLiteral("titleRows")].toString(),
                 QStringLiteral("$1:$%1").arg(kFirstEmployeeRow - 1));
        QVERIFY(book.value(grid.sheet, cell(0, kFirstEmployeeRow)).isDouble());
        QCOMPARE(book.value(grid.sheet, cell(0, kFirstEmployeeRow)).toInt(), 7);
        QCOMPARE(book.text(grid.sheet, cell(1, kFirstEmployeeRow)), QStringLiteral("张三"));
        QCOMPARE(book.value(grid.sheet, cell(2, kFirstEmployeeRow)).toInt(), 1);
        QCOMPARE(book.text(grid.sheet, cell(3, kFirstEmployeeRow)), QStringLiteral("生产部"));
        QCOMPARE(book.text(grid.sheet, cell(0, kFirstEmployeeRow + 1)), QStringLiteral("030"));
        QVERIFY(book.value(grid.sheet, cell(2, kFirstEmployeeRow + 1)).isNull());
        for (int i = 0; i < grid.days.size(); ++i) {
            const int column = kFirstDayColumn + i;
            QCOMPARE(book.value(grid.sheet, cell(column, kHeaderRow)).toInt(), grid.days[i]);
            QCOMPARE(book.text(grid.sheet, cell(column, kHeaderRow + 1)), grid.weekdays.at(i));
            for (const auto &[row, symbols] : {std::pair{kFirstEmployeeRow, grid.seven},
                                               std::pair{kFirstEmployeeRow + 1, grid.thirty}}) {
                const QString at = cell(column, row);
                QCOMPARE(book.text(grid.sheet, at), symbols[i]);
                if (!symbols[i].isEmpty())
                    QCOMPARE(book.fill(grid.sheet, at), legend[symbols[i].section(u'/', -1)]);
            }
        }
        QVERIFY(book.value(grid.sheet, cell(kFirstDayColumn + int(grid.days.size()), kHeaderRow)).isNull());
    }

    // The totals are the CSV form's, numbers as numbers.
    const auto expectRow = [&](const QString &sheet, int row, const QStringList &texts) {
        for (int column = 0; column < texts.size(); ++column) {
            const QJsonValue value = book.value(sheet, cell(column, row));
            if (value.isDouble())
                QCOMPARE(value.toDouble(), texts[column].toDouble());
            else
                QCOMPARE(value.toString(), texts[column]);
        }
    };
    expectRow(QStringLiteral("汇总"), 1, SheetTotalsTitles(leaveKinds, shifts));
    expectRow(QStringLiteral("汇总"), 2, SheetTotalsTexts(seven, sevensTotals, leaveKinds, shifts));
    expectRow(QStringLiteral("汇总"), 3, SheetTotalsTexts(thirty, thirtysTotals, leaveKinds, shifts));
    QCOMPARE(book.value(QStringLiteral("汇总"), QStringLiteral("H2")).toInt(), 12); // late minutes, a number
    // All leave, then a column of days per kind used in the range.
    for (const auto &[at, expected] : {std::pair{"M1", QJsonValue(QStringLiteral("请假天数"))},
                                       std::pair{"N1", QJsonValue(QStringLiteral("事假天数"))},
                                       std::pair{"O1", QJsonValue(QStringLiteral("病假天数"))},
                                       std::pair{"P1", QJsonValue(QStringLiteral("工作日加班分钟"))},
                                       std::pair{"M2", QJsonValue(1)}, std::pair{"N2", QJsonValue(1)},
                                       std::pair{"O2", QJsonValue(0)}, std::pair{"M3", QJsonValue(0.5)},
                                       // Last, the days of each shift in the rules' order, numbers too.
                                       std::pair{"T1", QJsonValue(QStringLiteral("待定天数"))},
                                       std::pair{"U1", QJsonValue(QStringLiteral("白班天数"))},
                                       std::pair{"V1", QJsonValue(QStringLiteral("夜班天数"))},
                                       std::pair{"U2", QJsonValue(0)}, std::pair{"V2", QJsonValue(3)},
                                       // Then rest days, corrections, each kind's hours, the overtime cap.
                                       std::pair{"W1", QJsonValue(QStringLiteral("休息天数"))},
                                       std::pair{"X1", QJsonValue(QStringLiteral("补卡次数"))},
                                       std::pair{"Y1", QJsonValue(QStringLiteral("事假小时"))},
                                       std::pair{"AA1", QJsonValue(QStringLiteral("加班超过上限"))},
                                       std::pair{"AB1", QJsonValue(QJsonValue::Null)}})
        QCOMPARE(book.value(QStringLiteral("汇总"), QString::fromLatin1(at)), expected);

    // Every sheet prints on A4 landscape, one page wide, its titles and the
    // employee's number and name on every page.
    for (const QString &sheet : book.sheets) {
        const QJsonObject setup = book.setup[sheet].toObject();
        const bool grid = sheet.startsWith(u'2');
        QCOMPARE(setup[QStringLiteral("orientation")].toString(), QStringLiteral("landscape"));
        QCOMPARE(setup[QStringLiteral("paperSize")].toInt(), 9);
        QCOMPARE(setup[QStringLiteral("fitToPage")].toBool(), true);
        QCOMPARE(setup[QStringLiteral("fitToWidth")].toInt(), 1);
        QCOMPARE(setup[QStringLiteral("fitToHeight")].toInt(-1), 0); // as many pages tall as needed
        if (!grid) // a grid's title rows are checked above
            QCOMPARE(setup[QStringLiteral("titleRows")].toString(), QStringLiteral("$1:$1"));
        QCOMPARE(setup[QStringLiteral("titleColumns")].toString(), QStringLiteral("$A:$B"));
    }
    QVERIFY(book.value(QStringLiteral("汇总"), QStringLiteral("A4")).isNull());

    expectRow(QStringLiteral("明细"), 1, SheetDailyTitles());
    expectRow(QStringLiteral("明细"), 2, SheetDailyTexts(seven, sevensDays.first()));
    expectRow(QStringLiteral("明细"), 14, SheetDailyTexts(thirty, thirtysDays.last()));
    QVERIFY(book.value(QStringLiteral("明细"), QStringLiteral("A15")).isNull());
}

void TestSheetXlsx::payPeriodGridCrossesTheMonthEnd()
{
    // Periods from the 26th: 02-20..02-25 are February's, 02-26..03-05 March's.
    const SheetEmployee seven{QStringLiteral("7"), QStringLiteral("张三"), 1};
    const QList<DailyRow> days{day("2024-02-25", DayStatus::Absent), day("2024-02-26", DayStatus::Late),
                               day("2024-03-01", DayStatus::Present)};
    const QString path = m_dir.filePath(QStringLiteral("period.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    XlsxSheetWriter writer(&file, QDate(2024, 2, 20), QDate(2024, 3, 5), false);
    writer.usePeriodStartDay(26);
    QVERIFY2(writer.begin(), qPrintable(writer.errorString()));
    QVERIFY2(writer.addEmployee(seven, days, MonthRow()), qPrintable(writer.errorString()));
    QVERIFY2(writer.finish(), qPrintable(writer.errorString()));
    file.close();

    const Workbook book = readBack(path);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.sheets, (QStringList{QStringLiteral("2024-02"), QStringLiteral("2024-03"), QStringLiteral("汇总")}));
    QCOMPARE(book.text(QStringLiteral("2024-02"), QStringLiteral("A1")), QStringLiteral("考勤表 2024-02 (2024-02-20 至 2024-02-25)"));
    QCOMPARE(book.text(QStringLiteral("2024-03"), QStringLiteral("A1")), QStringLiteral("考勤表 2024-03 (2024-02-26 至 2024-03-05)"));
    const QString march = QStringLiteral("2024-03");
    const int header = headerRow(book, march);
    QCOMPARE(book.value(march, cell(kFirstDayColumn, header)).toInt(), 26);
    QCOMPARE(book.value(march, cell(kFirstDayColumn + 4, header)).toInt(), 1);
    QCOMPARE(book.value(march, cell(kFirstDayColumn + 9, header)), QJsonValue()); // no day past the range
    QCOMPARE(book.text(march, cell(kFirstDayColumn, header + 2)), QStringLiteral("迟"));
    QCOMPARE(book.text(march, cell(kFirstDayColumn + 4, header + 2)), QStringLiteral("√"));
    QCOMPARE(book.text(QStringLiteral("2024-02"), cell(kFirstDayColumn + 5, headerRow(book, QStringLiteral("2024-02")) + 2)),
             QStringLiteral("旷"));
}

void TestSheetXlsx::failedDeviceIsReported()
{
    QFile readOnly(QStringLiteral(KVQ_XLSX_CELLS));
    QVERIFY(readOnly.open(QIODevice::ReadOnly));
    XlsxSheetWriter writer(&readOnly, QDate(2024, 3, 1), QDate(2024, 3, 31), false);
    QVERIFY(writer.begin());
    QVERIFY(writer.addEmployee({QStringLiteral("7"), QStringLiteral("张三"), 1}, {day("2024-03-01", DayStatus::Present)},
                               MonthRow()));
    QVERIFY(!writer.finish());
    QVERIFY(!writer.errorString().isEmpty());
}

void TestSheetXlsx::longCellsAreCut_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("at");
    QTest::newRow("a leave kind of 33,000 characters") << QStringLiteral("汇总") << QStringLiteral("N1");
    QTest::newRow("a reason of 40,000 characters") << QStringLiteral("明细") << QStringLiteral("Q2");
    QTest::newRow("a day of 1,800 punches") << QStringLiteral("明细") << QStringLiteral("Q3");
}

void TestSheetXlsx::longCellsAreCut()
{
    QFETCH(QString, sheet);
    QFETCH(QString, at);
    const SheetEmployee seven{QStringLiteral("7"), QStringLiteral("张三"), 1};
    const QString kind = QString(33000, u'假');
    DailyRow corrected = day("2024-03-01", DayStatus::Present);
    corrected.punches += SheetPunch{QDateTime(corrected.date, QTime(8, 0)), QString(), PunchUse::In, CorrectionNote{}};
    corrected.punches.last().correction->reason = QString(40000, u'因');
    DailyRow crowded = day("2024-03-02", DayStatus::Present);
    for (int punch = 0; punch < 1800; ++punch)
        crowded.punches += SheetPunch{QDateTime(crowded.date, QTime(8, 0).addSecs(punch * 30)), QStringLiteral("上班"),
                                      PunchUse::Between, std::nullopt};
    MonthRow totals;
    totals.leaveHalfDays[kind] = 2;

    const QString path = m_dir.filePath(QStringLiteral("long.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    XlsxSheetWriter writer(&file, QDate(2024, 3, 1), QDate(2024, 3, 2), true);
    writer.useLeaveKinds({kind});
    QVERIFY2(writer.begin(), qPrintable(writer.errorString()));
    QVERIFY2(writer.addEmployee(seven, {corrected, crowded}, totals), qPrintable(writer.errorString()));
    QVERIFY2(writer.finish(), qPrintable(writer.errorString()));
    file.close();

    const Workbook book = readBack(path);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    const QString text = book.text(sheet, at);
    const QString whole = at == u"N1" ? kind + QStringLiteral("天数")
        : SheetDailyTexts(seven, at == u"Q2" ? corrected : crowded).at(16);
    QVERIFY(whole.size() > 32767);
    QCOMPARE(text.size(), 32767);
    QVERIFY(text.endsWith(QStringLiteral("…(已截断)")));
    QVERIFY(whole.startsWith(text.chopped(QStringLiteral("…(已截断)").size())));
}

void TestSheetXlsx::kvqSheetWritesTheWorkbook()
{
    QString error;
    TestDatabase database;
    QVERIFY2(database.createSqlite(m_dir.filePath(QStringLiteral("attendance.db")), &error), qPrintable(error));
    QVERIFY2(ReportFixture::fill(database.connectionString(), &error), qPrintable(error));
    const auto kvq = [&](const QStringList &arguments) {
        QProcess process;
        process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"),
                      arguments + QStringList{QStringLiteral("--db"), database.connectionString()});
        process.waitForFinished(60000);
        // Standard error says more than failures (employees without a shift): kept apart from the output.
        const QByteArray out = process.readAllStandardOutput();
        return std::pair{process.exitCode(), process.exitCode() == 0 ? out : out + process.readAllStandardError()};
    };
    const auto [imported, importOutput] = kvq({QStringLiteral("rules"), QStringLiteral("import"),
                                               QStringLiteral(KVQ_SHEET_CASES "/rules.json")});
    QVERIFY2(imported == 0, importOutput.constData());

    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("march.xlsx"));
    const QStringList march{QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03")};
    const auto [status, output] = kvq(march + QStringList{QStringLiteral("--format"), QStringLiteral("xlsx"),
                                                          QStringLiteral("--output"), path});
    QVERIFY2(status == 0, output.constData());
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("march.xlsx")}); // no temporary left
    const Workbook book = readBack(path);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.sheets, (QStringList{QStringLiteral("2024-03"), QStringLiteral("汇总")}));
    const int kHeaderRow = headerRow(book, QStringLiteral("2024-03"));
    const int kFirstEmployeeRow = kHeaderRow + 2;
    for (const QString &at : legendCells(book, QStringLiteral("2024-03")).keys())
        QVERIFY2(columnOf(at) <= kFirstDayColumn + 30, qPrintable(at));
    QCOMPARE(book.value(QStringLiteral("2024-03"), cell(kFirstDayColumn + 30, kHeaderRow)).toInt(), 31);

    // Every day's symbol is its status in the stable JSON form.
    const auto [daily, json] = kvq(march + QStringList{QStringLiteral("--daily"), QStringLiteral("--format"),
                                                       QStringLiteral("json")});
    QVERIFY2(daily == 0, json.constData());
    QMap<QString, DayStatus> statuses;
    for (int value = int(DayStatus::Leave); value <= int(DayStatus::Pending); ++value)
        statuses[DayStatusWord(DayStatus(value))] = DayStatus(value);
    const QJsonArray rows = QJsonDocument::fromJson(json).array();
    QVERIFY(!rows.isEmpty());
    QStringList employees; // in the grid's order
    for (const QJsonValue &row : rows) {
        const QJsonObject day = row.toObject();
        const QString employee = day[QStringLiteral("employee")].toString();
        if (!employees.contains(employee))
            employees += employee;
        const QString at = cell(kFirstDayColumn + QDate::fromString(day[QStringLiteral("date")].toString(), Qt::ISODate).day() - 1,
                                kFirstEmployeeRow + int(employees.size()) - 1);
        QCOMPARE(book.value(QStringLiteral("2024-03"), cell(0, kFirstEmployeeRow + int(employees.size()) - 1)).toVariant().toString(),
                 employee);
        QCOMPARE(book.text(QStringLiteral("2024-03"), at), DayStatusSymbol(statuses.value(day[QStringLiteral("status")].toString())));
    }
    QCOMPARE(book.value(QStringLiteral("汇总"), cell(0, int(employees.size()) + 1)).toVariant().toString(), employees.last());
}


void TestSheetXlsx::totalsCarryTheBalances()
{
    // 7 has overdrawn their 调休; 8 has 1.5 days of annual leave left; 9 was not counted.
    BalanceColumns balances;
    BalanceYear seven;
    seven.comp.left = -240;
    seven.comp.overdrawn = true;
    seven.annual.left = 5;
    BalanceYear eight;
    eight.comp.left = 90;
    eight.annual.left = 1.5;
    balances.years.insert(QStringLiteral("7"), seven);
    balances.years.insert(QStringLiteral("8"), eight);

    const QString path = m_dir.filePath(QStringLiteral("balances.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    XlsxSheetWriter writer(&file, QDate(2024, 3, 1), QDate(2024, 3, 31), false);
    writer.useBalances(balances);
    QVERIFY2(writer.begin(), qPrintable(writer.errorString()));
    for (const char *employee : {"7", "8", "9"})
        QVERIFY2(writer.addEmployee({QString::fromLatin1(employee), QStringLiteral("张三"), 1},
                                    {day("2024-03-01", DayStatus::Present)}, MonthRow()),
                 qPrintable(writer.errorString()));
    QVERIFY2(writer.finish(), qPrintable(writer.errorString()));
    file.close();

    const Workbook book = readBack(path);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    const QString totals = QStringLiteral("汇总");
    const int titles = int(SheetTotalsTitles().size());
    QCOMPARE(book.text(totals, cell(titles, 1)), QStringLiteral("调休余额(分钟)"));
    QCOMPARE(book.text(totals, cell(titles + 1, 1)), QStringLiteral("年假余额(天)"));
    QCOMPARE(book.value(totals, cell(titles + 2, 1)), QJsonValue());
    // Numbers, so that they add up; the overdrawn one on red, marked by its format.
    QCOMPARE(book.value(totals, cell(titles, 2)).toDouble(), -240.);
    QCOMPARE(book.fill(totals, cell(titles, 2)), QStringLiteral("FFC7CE"));
    QCOMPARE(book.numberFormat(totals, cell(titles, 2)), QStringLiteral("General\"(透支)\""));
    QCOMPARE(book.value(totals, cell(titles + 1, 2)).toDouble(), 5.);
    QCOMPARE(book.fill(totals, cell(titles + 1, 2)), QString());
    QCOMPARE(book.value(totals, cell(titles, 3)).toDouble(), 90.);
    QCOMPARE(book.value(totals, cell(titles + 1, 3)).toDouble(), 1.5);
    QCOMPARE(book.value(totals, cell(titles, 4)), QJsonValue());
    QCOMPARE(book.value(totals, cell(titles + 1, 4)), QJsonValue());
}

void TestSheetXlsx::balanceWorkbookHasTheCsvColumns()
{
    // 7 is overdrawn in both balances, 007 in neither.
    BalanceYear overdrawn;
    overdrawn.year = 2024;
    overdrawn.comp.earned[int(OvertimeKind::Rest)] = 240;
    overdrawn.comp.used = 480;
    overdrawn.comp.left = -240;
    overdrawn.comp.overdrawn = true;
    overdrawn.annual.entitlement.entitled = 5;
    overdrawn.annual.used = 5.5;
    overdrawn.annual.left = -0.5;
    overdrawn.annual.overdrawn = true;
    BalanceYear within;
    within.year = 2024;
    within.annual.entitlement.entitled = 5;
    within.annual.left = 5;
    const SheetEmployee seven{QStringLiteral("7"), QStringLiteral("张三"), 1};
    const SheetEmployee zeros{QStringLiteral("007"), QStringLiteral("李四"), 1};

    const QString path = m_dir.filePath(QStringLiteral("balance.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const std::unique_ptr<BalanceFileWriter> writer = MakeBalanceWriter(&file, BalanceFormat::Xlsx, ReportEncoding::Utf8, false);
    QVERIFY2(writer->begin(), qPrintable(writer->errorString()));
    QVERIFY2(writer->addBalance(seven, overdrawn) && writer->addBalance(zeros, within), qPrintable(writer->errorString()));
    QVERIFY2(writer->finish(), qPrintable(writer->errorString()));
    file.close();

    const Workbook book = readBack(path);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    const QString sheet = QStringLiteral("假期余额");
    QCOMPARE(book.sheets, QStringList{sheet});
    const QStringList titles = BalanceTitles();
    for (int row = 0; row < 3; ++row) {
        const QStringList texts = row == 0 ? titles : BalanceTexts(row == 1 ? seven : zeros, row == 1 ? overdrawn : within);
        for (int column = 0; column < titles.size(); ++column) {
            const QJsonValue value = book.value(sheet, cell(column, row + 1));
            const QString shown = value.isDouble() ? BalanceDaysText(value.toDouble()) : value.toString();
            QCOMPARE(shown, texts[column]);
            // Numbers are numbers, but for a number with leading zeros.
            if (row > 0 && column != 1 && !texts[column].isEmpty() && texts[column] != u"是")
                QCOMPARE(value.isDouble(), texts[column] != u"007");
            const bool red = row == 1
                && QStringList{QStringLiteral("调休余额(分钟)"), QStringLiteral("调休透支"), QStringLiteral("年假余额(天)"),
                               QStringLiteral("年假透支")}
                       .contains(titles[column]);
            if (row > 0)
                QCOMPARE(book.fill(sheet, cell(column, row + 1)), red ? QStringLiteral("FFC7CE") : QString());
        }
    }
}

void TestSheetXlsx::kvqSheetWorkbookCarriesTheBalances()
{
    // 7 works Saturday 2024-03-09 14:00–18:00 (240 minutes banked) and takes
    // a whole day of 调休 (480) on the 12th; 8 works nothing extra.
    QString error;
    TestDatabase database;
    QVERIFY2(database.createSqlite(m_dir.filePath(QStringLiteral("balances.db")), &error), qPrintable(error));
    for (const char *employee : {"7", "8"})
        QVERIFY(database.exec(QStringLiteral("INSERT INTO Userinfo (Userid, Name, Pwd, MgFlag, Deptid) VALUES ('%1', '员工%1', '', 0, 1)")
                                  .arg(QString::fromLatin1(employee))));
    QVERIFY(database.exec(QStringLiteral("INSERT INTO Checkinout (Userid, CheckTime, CheckType) VALUES "
                                         "('7', '2024-03-09 14:00:00', 'I'), ('7', '2024-03-09 18:00:00', 'O')")));
    database.closeRaw();
    const auto kvq = [&](const QStringList &arguments) {
        QProcess process;
        process.start(QStringLiteral(KVQ_BIN_DIR "/kvq"), arguments + QStringList{QStringLiteral("--db"), database.connectionString()});
        process.waitForFinished(60000);
        return std::pair{process.exitCode(), process.readAllStandardOutput() + process.readAllStandardError()};
    };
    for (const QStringList &arguments : {QStringList{QStringLiteral("rules"), QStringLiteral("import"), QStringLiteral(KVQ_BALANCE_RULES)},
                                         QStringList{QStringLiteral("leave"), QStringLiteral("add"), QStringLiteral("7"),
                                                     QStringLiteral("2024-03-12"), QStringLiteral("2024-03-12"),
                                                     QStringLiteral("--kind"), QStringLiteral("调休")}}) {
        const auto [status, output] = kvq(arguments);
        QVERIFY2(status == 0, output.constData());
    }
    const QString path = m_dir.filePath(QStringLiteral("march-balances.xlsx"));
    const auto [status, output] = kvq({QStringLiteral("sheet"), QStringLiteral("--month"), QStringLiteral("2024-03"), QStringLiteral("--format"),
                                       QStringLiteral("xlsx"), QStringLiteral("--output"), path});
    QVERIFY2(status == 0, output.constData());
    const Workbook book = readBack(path);
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    const QString totals = QStringLiteral("汇总");
    int comp = 0;
    while (comp < 200 && book.text(totals, cell(comp, 1)) != u"调休余额(分钟)")
        ++comp;
    QVERIFY2(comp < 200, "no 调休余额 column in the totals");
    QCOMPARE(book.text(totals, cell(comp + 1, 1)), QStringLiteral("年假余额(天)"));
    QCOMPARE(book.value(totals, cell(0, 2)).toDouble(), 7.);
    QCOMPARE(book.value(totals, cell(comp, 2)).toDouble(), -240.);
    QCOMPARE(book.fill(totals, cell(comp, 2)), QStringLiteral("FFC7CE"));
    QCOMPARE(book.value(totals, cell(comp, 3)).toDouble(), 0.);
    QCOMPARE(book.fill(totals, cell(comp, 3)), QString());
}

QTEST_GUILESS_MAIN(TestSheetXlsx)
#include "tst_sheetxlsx.moc"
