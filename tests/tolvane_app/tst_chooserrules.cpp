// What the chooser's quick filters and context menu do to one row's check box.
#include "SelectionFilters.h"

#include <QtTest>

// Checks FilteredCheck and CommandCheck, which turn a row's present check state into its next one,
// and the packing done by RowValue. Expected results are strings with one character per case, so
// each test loop has to visit its cases in the order the string is written. kTypes sets that order
// for the filters, the nested loops over selected and checked set it for the commands. The
// metatype declarations let both enums travel through the QTest data columns.
Q_DECLARE_METATYPE(SelectionFilter)
Q_DECLARE_METATYPE(SelectionCommand)

class TestChooserRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filters_data();
    void filters();
    void menuCommands_data();
    void menuCommands();
    void rowValueKeepsTheTypeInTheLowBits();
};

namespace {

// Position i here is compared with character i of a filter's result string: "x-xx" expects the
// first, third and fourth type checked. Reordering the array means rewriting every string.
constexpr RowType kTypes[] = {RowType::FirstTemplate, RowType::SecondTemplate, RowType::SecondTemplateOnly,
                              RowType::NoTemplate};

} // namespace

void TestChooserRules::filters_data()
{
    QTest::addColumn<SelectionFilter>("filter");
    // The check state after the filter for the rows of type 1, 12, 2 and 3;
    // "=" keeps the state the row had.
    QTest::addColumn<QString>("result");

    QTest::newRow("0 no change") << SelectionFilter::NoChange << "====";
    QTest::newRow("1 all templates: rows without one keep their state") << SelectionFilter::AllTemplates << "xxx=";
    QTest::newRow("2 all employees: each employee once") << SelectionFilter::AllEmployees << "x-xx";
    QTest::newRow("3 all first templates") << SelectionFilter::FirstTemplates << "x---";
    QTest::newRow("4 all second templates") << SelectionFilter::SecondTemplates << "-xx-";
    QTest::newRow("5 select none") << SelectionFilter::SelectNone << "----";
}

void TestChooserRules::filters()
{
    QFETCH(SelectionFilter, filter);
    QFETCH(QString, result);
    for (int i = 0; i < 4; ++i) {
        for (const bool before : {false, true}) {
            const QChar expected = result.at(i);
            // An '=' expects the input back, which only shows when both starting states are tried;
            // 'x' and '-' expect the same answer from either.
            const bool after = expected == u'=' ? before : expected == u'x';
            QCOMPARE(FilteredCheck(filter, kTypes[i], before), after);
        }
    }
}

void TestChooserRules::menuCommands_data()
{
    QTest::addColumn<SelectionCommand>("command");
    // After the command, for: unselected unchecked, unselected checked,
    // selected unchecked, selected checked.
    QTest::addColumn<QString>("result");

    QTest::newRow("32775 check the selected rows") << SelectionCommand::CheckSelected << "-xxx";
    QTest::newRow("32776 uncheck the selected rows") << SelectionCommand::UncheckSelected << "-x--";
    QTest::newRow("32777 check all") << SelectionCommand::CheckAll << "xxxx";
    QTest::newRow("32778 uncheck all") << SelectionCommand::UncheckAll << "----";
}

void TestChooserRules::menuCommands()
{
    QFETCH(SelectionCommand, command);
    QFETCH(QString, result);
    // Counts 0 to 3 through the string; in "-x--" only index 1, the unselected checked row, stays
    // checked.
    int i = 0;
    for (const bool selected : {false, true}) {
        for (const bool checked : {false, true})
            QCOMPARE(CommandCheck(command, selected, checked), result.at(i++) == u'x');
    }
}

void TestChooserRules::rowValueKeepsTheTypeInTheLowBits()
{
    for (const RowType type : kTypes) {
        // 70000 needs more than 16 bits; an index cut to 16 would come back as 4464.
        const quint32 value = RowValue(type, 70000);
        QCOMPARE(RowTypeOfValue(value), type);
        QCOMPARE(RowIndexOfValue(value), 70000);
    }
}

QTEST_MAIN(TestChooserRules)
#include "tst_chooserrules.moc"
