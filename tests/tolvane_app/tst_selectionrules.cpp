// The select buttons' tip texts and where the selection dialog opens.
#include "SelectionPlacement.h"
#include "SelectionTips.h"
#include "text/LanguageFile.h"

#include <QtTest>

// The _data functions fill the tables that Qt Test feeds row by row to the test of the same name.
// The texts and the placement are tested as plain values, so no widget is created and the guiless
// main is enough.
class TestSelectionRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tipText_data();
    void tipText();
    void longListsEndInDots_data();
    void longListsEndInDots();
    void placement_data();
    void placement();
};

namespace {

// Numbers the entries from 0: entries(3) gives e0, e1, e2. An entry's name thus tells its place,
// which shows exactly where a long list was cut.
QStringList entries(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list += QStringLiteral("e%1").arg(i);
    return list;
}

const QString kDots = QStringLiteral(".......................................");

} // namespace

void TestSelectionRules::tipText_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("tip");

    const QString five = QStringLiteral("     ");
    QTest::newRow("empty list") << 0 << five << QStringLiteral("共删除员工0名:");
    QTest::newRow("one entry") << 1 << five << QStringLiteral("共删除员工1名:\n     e0");
    // Without a prefix, two entries on a line would run together.
    QTest::newRow("one entry a line") << 3 << QString() << QStringLiteral("共删除员工3名:\ne0\ne1\ne2");
    // 22 is the longest list that is shown whole; longListsEndInDots goes on with 23, the first
    // count to be cut.
    QTest::newRow("22 entries, no dots") << 22 << QString()
                                         << QStringLiteral("共删除员工22名:\ne0\ne1\ne2\ne3\ne4\ne5\ne6\ne7\ne8\ne9\ne10\n"
                                                           "e11\ne12\ne13\ne14\ne15\ne16\ne17\ne18\ne19\ne20\ne21");
}

void TestSelectionRules::tipText()
{
    QFETCH(int, count);
    QFETCH(QString, prefix);
    QFETCH(QString, tip);
    // The path does not exist, so the expected texts have to come out without a language file.
    const LanguageFile noFile(QStringLiteral("/nonexistent/qetolvane.dat"));
    QCOMPARE(SelectionTipText(noFile, Msg::Ucd::DeleteEmployeesTip, entries(count), prefix), tip);
}

void TestSelectionRules::longListsEndInDots_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("23") << 23;
    QTest::newRow("200") << 200;
}

void TestSelectionRules::longListsEndInDots()
{
    QFETCH(int, count);
    const LanguageFile noFile(QStringLiteral("/nonexistent/qetolvane.dat"));
    const QString tip = SelectionTipText(noFile, Msg::Ucd::AddEmployeesTip, entries(count), u"     ");
    // The header gives the full count, 23 or 200, although 22 entries are listed.
    QVERIFY(tip.startsWith(QStringLiteral("共添加员工%1名:\n     e0\n     e1\n").arg(count)));
    QVERIFY(tip.endsWith(QStringLiteral("     e21\n") + kDots));
    QCOMPARE(tip.count(u'\n'), 23); // the header, 22 entries and the dots
    // e22 is the first entry left out. No listed entry contains that text, as the last one is e21.
    QVERIFY(!tip.contains(QStringLiteral("e22")));
}

void TestSelectionRules::placement_data()
{
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QPoint>("position");

    const QRect screen(0, 0, 1024, 768);
    // The dialog is 300 x 200.
    QTest::newRow("room above: just above, left-aligned") << QRect(400, 400, 60, 20) << screen << QPoint(400, 200);
    QTest::newRow("near the top: just below") << QRect(400, 100, 60, 20) << screen << QPoint(400, 120);
    // Above the button the dialog would start at 200 - 200 = 0, exactly the screen's top, and
    // still it goes below, at 200 + 20 = 220. Room above has to exceed the height.
    QTest::newRow("top exactly the height: below") << QRect(400, 200, 60, 20) << screen << QPoint(400, 220);
    // 900 + 300 passes the right edge at 1024, so the right edges are lined up instead: 900 + 60 -
    // 300 = 660.
    QTest::newRow("near the right edge: right-aligned") << QRect(900, 400, 60, 20) << screen << QPoint(660, 200);
    // 724 + 300 is 1024, which still counts as fitting.
    QTest::newRow("fits the right edge exactly") << QRect(724, 400, 60, 20) << screen << QPoint(724, 200);
    // Above, 150 pixels are too few for 200; below, 150 + 20 + 200 = 370 passes the bottom at 300.
    // The dialog then takes the work area's top and covers the button.
    QTest::newRow("neither above nor below: at the top") << QRect(10, 150, 60, 20) << QRect(0, 0, 400, 300)
                                                         << QPoint(10, 0);
}

void TestSelectionRules::placement()
{
    QFETCH(QRect, button);
    QFETCH(QRect, workArea);
    QFETCH(QPoint, position);
    QCOMPARE(SelectionDialogPosition(button, QSize(300, 200), workArea), position);
}

QTEST_GUILESS_MAIN(TestSelectionRules)
#include "tst_selectionrules.moc"
