// The select buttons' tip texts and where the selection dialog opens.
#include "SelectionPlacement.h"
#include "SelectionTips.h"
#include "text/LanguageFile.h"

#include <QtTest>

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
    QTest::newRow("empty list") << 0 << five << QStringLiteral("共删除员工0名:\n");
    QTest::newRow("one entry") << 1 << five << QStringLiteral("共删除员工1名:\n     e0");
    QTest::newRow("two entries on one line") << 2 << five << QStringLiteral("共删除员工2名:\n     e0     e1\n");
    QTest::newRow("third entry without a line end") << 3 << five
                                                    << QStringLiteral("共删除员工3名:\n     e0     e1\n     e2");
    QTest::newRow("no prefix") << 3 << QString() << QStringLiteral("共删除员工3名:\ne0e1\ne2");
    QTest::newRow("21 entries, no dots yet") << 21 << QString()
                                             << QStringLiteral("共删除员工21名:\ne0e1\ne2e3\ne4e5\ne6e7\ne8e9\ne10e11\n"
                                                               "e12e13\ne14e15\ne16e17\ne18e19\ne20");
}

void TestSelectionRules::tipText()
{
    QFETCH(int, count);
    QFETCH(QString, prefix);
    QFETCH(QString, tip);
    const LanguageFile noFile(QStringLiteral("/nonexistent/qetolvane.dat"));
    QCOMPARE(SelectionTipText(noFile, Msg::Ucd::DeleteEmployeesTip, entries(count), prefix), tip);
}

void TestSelectionRules::longListsEndInDots_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("exactly 22") << 22;
    QTest::newRow("23") << 23;
    QTest::newRow("25") << 25;
    QTest::newRow("200") << 200;
}

void TestSelectionRules::longListsEndInDots()
{
    QFETCH(int, count);
    const LanguageFile noFile(QStringLiteral("/nonexistent/qetolvane.dat"));
    const QString tip = SelectionTipText(noFile, Msg::Ucd::AddEmployeesTip, entries(count), u"     ");
    QVERIFY(tip.startsWith(QStringLiteral("共添加员工%1名:\n     e0     e1\n").arg(count)));
    QVERIFY(tip.endsWith(QStringLiteral("     e20     e21\n") + kDots));
    QCOMPARE(tip.count(u'\n'), 12); // the header and 11 lines of two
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
    QTest::newRow("top exactly the height: below") << QRect(400, 200, 60, 20) << screen << QPoint(400, 220);
    QTest::newRow("near the right edge: right-aligned") << QRect(900, 400, 60, 20) << screen << QPoint(660, 200);
    QTest::newRow("fits the right edge exactly") << QRect(724, 400, 60, 20) << screen << QPoint(724, 200);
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
