/*
 * Exercises the report list through its columns, sorting, row data, check boxes and stored widths,
 * mostly on a fresh list per case. The order is checked from three sides: SortRows on a list,
 * compareListTexts on single pairs, and ListSortOrder, whose row numbers must agree with what
 * SortRows gives. The settings folder is redirected before any test runs, so the width test reads
 * only values it wrote itself.
 */
#include "text/ProgramSettings.h"
#include "widgets/CSortListCtrl.h"
#include "widgets/DialogTemplate.h"
#include "widgets/ListTextCompare.h"

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// The report list as the dialogs use it: columns from one text, rows with
// kept texts and a value, the comparison rule, check boxes, persisted widths.
class TestSortListCtrl : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void defineColumns_data();
    void defineColumns();
    void sortRows_data();
    void sortRows();
    void compareRule_data();
    void compareRule();
    void keyedOrderIsTheListsOrder_data();
    void keyedOrderIsTheListsOrder();
    void rowsKeepTextsAndValues();
    void headerClickDoesNothing();
    void checkBoxes();
    void loadColumnWidths_data();
    void loadColumnWidths();

private:
    QTemporaryDir m_settings;
};

namespace {

// Reads the kept texts from the top row down, so after a sort the result is the row order.
QStringList column(const CSortListCtrl &list, int c)
{
    QStringList texts;
    for (int row = 0; row < list.rowCount(); ++row)
        texts += list.rowText(row, c);
    return texts;
}

QList<int> widths(const CSortListCtrl &list)
{
    QList<int> result;
    for (int c = 0; c < list.columnCount(); ++c)
        result += list.header()->sectionSize(c);
    return result;
}

// Packs the numbers as 32-bit little-endian integers, the column count first and then one width
// per column. {2, 120, 45} gives 12 bytes: 02 00 00 00, 78 00 00 00, 2D 00 00 00.
QByteArray widthValue(const QList<qint32> &numbers)
{
    QByteArray value(4 * numbers.size(), '\0');
    for (int i = 0; i < numbers.size(); ++i)
        qToLittleEndian(numbers[i], value.data() + 4 * i);
    return value;
}

} // namespace

void TestSortListCtrl::initTestCase()
{
    QVERIFY(m_settings.isValid());
    // setPath does not touch QSettings objects that already exist, so it has to run before the
    // first one is made.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QCoreApplication::setApplicationName(QStringLiteral("tolvane"));
}

void TestSortListCtrl::defineColumns_data()
{
    QTest::addColumn<QString>("columnsText");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QList<int>>("widths");

    QTest::newRow("event list") << "时间,100;事件,350" << QStringList{"时间", "事件"} << QList<int>{100, 350};
    QTest::newRow("final ;") << "a,10;b,20;" << QStringList{"a", "b"} << QList<int>{10, 20};
    // An entry without a comma makes no column, yet DefineColumns still returns true.
    QTest::newRow("no comma") << "工号" << QStringList() << QList<int>();
    // A width is read from its leading digits: 7px gives 7, and wide has none and gives 0.
    QTest::newRow("width without digits") << "a,wide;b,7px" << QStringList{"a", "b"} << QList<int>{0, 7};
    QTest::newRow("last entry without comma") << "a,5;b" << QStringList{"a"} << QList<int>{5};
}

void TestSortListCtrl::defineColumns()
{
    QFETCH(QString, columnsText);
    QFETCH(QStringList, titles);
    QFETCH(QList<int>, widths);
    CSortListCtrl list(nullptr);
    QVERIFY(list.DefineColumns(columnsText));
    QStringList shownTitles;
    for (int c = 0; c < list.columnCount(); ++c)
        shownTitles += list.headerItem()->text(c);
    QCOMPARE(shownTitles, titles);
    QCOMPARE(::widths(list), widths);
}

void TestSortListCtrl::sortRows_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("ascending");

    QTest::newRow("numbers, 9 before 12") << QStringList{"12", "9", "100"} << QStringList{"9", "12", "100"};
    QTest::newRow("empty counts as 0") << QStringList{"5", "", "3"} << QStringList{"", "3", "5"};
    QTest::newRow("dates dd/mm/yyyy") << QStringList{"02/01/2024", "31/12/2023", "01/01/2024"}
                                      << QStringList{"31/12/2023", "01/01/2024", "02/01/2024"};
    // By character code the order would be Wang, Zhang, li, as capitals come before small letters.
    QTest::newRow("text by locale, not by code") << QStringList{"Zhang", "li", "Wang"}
                                                 << QStringList{"li", "Wang", "Zhang"};
    // By character code 张 (5F20) would come before 李 (674E) and 王 (738B); by pinyin it is Li,
    // Wang, Zhang.
    QTest::newRow("names by pinyin") << QStringList{"张三", "李四", "王五"} << QStringList{"李四", "王五", "张三"};
}

void TestSortListCtrl::sortRows()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, ascending);
    CSortListCtrl list(nullptr);
    list.DefineColumns(QStringLiteral("key,50;row,50"));
    for (const QString &text : texts)
        list.AddRow({text, QString::number(list.rowCount())});
    list.SortRows(0, true);
    QCOMPARE(column(list, 0), ascending);
    QCOMPARE(list.sortColumn(), 0);
    list.SortRows(0, false);
    QStringList descending = ascending;
    // A plain reversal is right only because no row of the table holds equal keys; ties keep their
    // order in both directions.
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(column(list, 0), descending);
    QVERIFY(!list.sortAscending());
}

void TestSortListCtrl::compareRule_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");

    QTest::newRow("numeric") << "9" << "12" << -1;
    QTest::newRow("numeric equal with leading zero") << "007" << "7" << 0;
    // The first text picks the rule. 0 is a number, so abc is read as one too, gives 0, and the
    // two are equal.
    QTest::newRow("A numeric decides, B read as number") << "0" << "abc" << 0;
    QTest::newRow("A numeric, B leading digits") << "12" << "9x" << 1;
    // Here the first text is no number, so 9 is compared as text, and digits sort before letters.
    QTest::newRow("A text decides, B numeric read as text") << "abc" << "9" << 1;
    QTest::newRow("year first") << "01/01/2024" << "31/12/2023" << 1;
    QTest::newRow("then month") << "31/01/2024" << "01/02/2024" << -1;
    QTest::newRow("then day") << "02/02/2024" << "01/02/2024" << 1;
    QTest::newRow("date against other text") << "01/01/2024" << "x" << 1;
    QTest::newRow("case matters") << "a" << "A" << 2; // 2: any non-zero
    QTest::newRow("equal text") << "张三" << "张三" << 0;
}

void TestSortListCtrl::compareRule()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    CSortListCtrl list(nullptr);
    const int result = compareListTexts(a, b, list.collator());
    if (sign == 2)
        QVERIFY(result != 0);
    else
        QCOMPARE((result > 0) - (result < 0), sign);
}

void TestSortListCtrl::keyedOrderIsTheListsOrder_data()
{
    QTest::addColumn<QStringList>("texts");
    // Three texts equal 12 as numbers, at rows 0, 2 and 4, so a sort that shuffles ties is caught.
    QTest::newRow("numbers with ties and leading zeros") << QStringList{"12", "9", "012", "100", "12", "", "7"};
    QTest::newRow("dates and other text") << QStringList{"02/01/2024", "x", "31/12/2023", "02/01/2024", "01/01/2024"};
    QTest::newRow("names, cases and ties") << QStringList{"张三", "li", "李四", "Li", "张三", "Wang", "王五"};
    QTest::newRow("kinds mixed") << QStringList{"12", "A1", "01/02/2024", "张三", "9x", "", "12", "abc", "0"};
}

// The order the report window makes off the UI thread, from keys read once,
// is the list's own order, ties kept in their order, both ways.
void TestSortListCtrl::keyedOrderIsTheListsOrder()
{
    QFETCH(QStringList, texts);
    for (const bool ascending : {true, false}) {
        CSortListCtrl list(nullptr);
        list.DefineColumns(QStringLiteral("key,50;row,50"));
        for (const QString &text : texts)
            list.AddRow({text, QString::number(list.rowCount())});
        list.SortRows(0, ascending);
        // Column 1 now lists the original row numbers in sorted order. For the first data row that
        // is 5, 6, 1, 0, 2, 4, 3 ascending and 3, 0, 2, 4, 1, 6, 5 descending: rows 0, 2 and 4 tie
        // and stay in that order both ways.
        QList<int> expected;
        for (const QString &row : column(list, 1))
            expected += row.toInt();
        // The callback returns views into texts, not copies, so texts must stay unchanged while
        // the order is made.
        const QList<int> order = ListSortOrder(
            int(texts.size()), [&texts](int row) { return QStringView(texts[row]); }, ascending, ListCollator());
        QCOMPARE(order, expected);
    }
}

void TestSortListCtrl::rowsKeepTextsAndValues()
{
    CSortListCtrl list(nullptr);
    list.DefineColumns(QStringLiteral("工号,80;姓名,60;密码,60"));
    QCOMPARE(list.AddRow({"12", "Tom", "1234"}), 0);
    QCOMPARE(list.AddRow({"9", "Ann"}), 1); // a missing text is empty
    // Changes only what is displayed; the kept text stays 1234, as the checks after the sort show.
    list.setShownText(0, 2, QStringLiteral("****"));
    // Too large for a signed 32-bit int, so the value comes back right only if all 32 bits are
    // kept as unsigned.
    list.setRowValue(0, 0xFFFFFFF1u);
    list.setRowValue(1, 3);

    // 9 moves above 12, so the first row is now row 1, and its texts, shown text and value must
    // have moved along.
    list.SortRows(0, true);
    QCOMPARE(column(list, 0), (QStringList{"9", "12"}));
    QCOMPARE(list.rowText(1, 2), QStringLiteral("1234"));
    QCOMPARE(list.topLevelItem(1)->text(2), QStringLiteral("****"));
    QCOMPARE(list.rowText(0, 2), QString());
    QCOMPARE(list.rowValue(1), 0xFFFFFFF1u);
    QCOMPARE(list.rowValue(0), 3u);

    // Only the rows go; the columns stay, and the next row is number 0 again.
    list.RemoveAllRows();
    QCOMPARE(list.rowCount(), 0);
    QCOMPARE(list.columnCount(), 3);
    QCOMPARE(list.AddRow({"1", "a", "b"}), 0);
}

void TestSortListCtrl::headerClickDoesNothing()
{
    CSortListCtrl list(nullptr);
    list.DefineColumns(QStringLiteral("a,80;b,80"));
    // Neither ascending nor descending, so a sort in either direction would show.
    for (const char *text : {"b", "c", "a"})
        list.AddRow({QString::fromLatin1(text), QString()});
    list.resize(200, 120);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // QHeaderView sends sectionClicked only for clickable sections, so a count of zero shows that
    // the header takes no clicks.
    QSignalSpy clicked(list.header(), &QHeaderView::sectionClicked);
    for (int c = 0; c < 2; ++c)
        QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {},
                          QPoint(list.header()->sectionViewportPosition(c) + 10, 5));
    QCOMPARE(column(list, 0), (QStringList{"b", "c", "a"}));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!list.header()->isSortIndicatorShown());
}

void TestSortListCtrl::checkBoxes()
{
    CSortListCtrl list(nullptr);
    list.DefineColumns(QStringLiteral("a,80"));
    // One row is added before the boxes are switched on and one after, as both must become
    // checkable.
    list.AddRow({"before"});
    list.setCheckBoxes(true);
    list.AddRow({"after"});
    QVERIFY(!list.isRowChecked(0) && !list.isRowChecked(1));
    list.setRowChecked(1, true);
    QVERIFY(list.isRowChecked(1));
    QVERIFY(list.topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);

    // The operator ticks a row with the space key.
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // The space key acts on the current item, so row 0 has to be made current first.
    list.setCurrentItem(list.topLevelItem(0));
    QTest::keyClick(&list, Qt::Key_Space);
    QVERIFY(list.isRowChecked(0));
}

void TestSortListCtrl::loadColumnWidths_data()
{
    QTest::addColumn<QByteArray>("value"); // null: no value stored
    QTest::addColumn<QList<int>>("widths");

    QTest::newRow("widths for these columns") << widthValue({2, 120, 45}) << QList<int>{120, 45};
    // The stored count is 4 but the list has 2 columns, so the value is ignored and the defined
    // widths 80 and 60 stay.
    QTest::newRow("written for four columns") << widthValue({4, 1, 2, 3, 4}) << QList<int>{80, 60};
    // Two widths are announced and one follows; the value is refused as a whole, so even the 120
    // is not used.
    QTest::newRow("cut short") << widthValue({2, 120}) << QList<int>{80, 60};
    // QByteArray("") is empty but not null, so a value of no length is stored, unlike in the next
    // row, where nothing is stored.
    QTest::newRow("empty") << QByteArray("") << QList<int>{80, 60};
    QTest::newRow("missing") << QByteArray() << QList<int>{80, 60};
}

void TestSortListCtrl::loadColumnWidths()
{
    QFETCH(QByteArray, value);
    QFETCH(QList<int>, widths);
    {
        // This object goes out of scope before the list is made, which writes its changes out for
        // the reading below.
        QSettings settings = ProgramSettings(QStringLiteral("tolvane"));
        // Clears what the previous data row stored; otherwise the missing case would find an old
        // value.
        settings.remove(QStringLiteral("ListCtrls"));
        if (!value.isNull())
            settings.setValue(QStringLiteral("ListCtrls/1029"), value);
        // Another list's value is not this one's.
        settings.setValue(QStringLiteral("ListCtrls/1030"), widthValue({2, 5, 5}));
    }
    // As a dialog creates it: from the template, with its control id.
    QDialog dialog;
    const DialogTemplate tmpl{129, QString(), QStringLiteral("MS Shell Dlg"), 8, QSize(190, 203),
                              {{1029, ControlKind::ListView, QString(), QRect(7, 7, 176, 177)}}};
    // The factory given for id 1029 makes the template's list view a CSortListCtrl, which the
    // typed lookup below relies on.
    buildDialog(&dialog, tmpl, {{1029, [](QWidget *parent) { return new CSortListCtrl(parent); }}});
    auto *list = control<CSortListCtrl>(&dialog, 1029);
    QVERIFY(list);
    // The columns come first: the stored count is held against them, and their widths are what
    // remains when the value is refused.
    list->DefineColumns(QStringLiteral("工号,80;姓名,60"));
    list->LoadColumnWidths();
    QCOMPARE(::widths(*list), widths);
}

QTEST_MAIN(TestSortListCtrl)
#include "tst_sortlistctrl.moc"
