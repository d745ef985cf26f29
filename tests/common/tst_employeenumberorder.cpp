/*
 * Sorts a shuffled list with EmployeeNumberLess and checks that numbers come first by value and
 * other texts, the empty one included, after them.
 */
#include "text/EmployeeNumberOrder.h"

#include <QStringList>
#include <QTest>

#include <algorithm>

// The one order of employee numbers that the chooser, kvq and the report share.
class TestEmployeeNumberOrder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbersByValueThenTexts();
};

void TestEmployeeNumberOrder::numbersByValueThenTexts()
{
    // "007" and "7" have the same value and still need a fixed order, as std::sort is not stable.
    // The 20-digit number does not fit into 64 bits.
    QStringList numbers{QStringLiteral("100"), QStringLiteral("x"),  QStringLiteral("12"), QStringLiteral("007"),
                        QStringLiteral("9"),   QStringLiteral("7"),  QStringLiteral(""),
                        QStringLiteral("98765432109876543210")};
    std::sort(numbers.begin(), numbers.end(), EmployeeNumberLess);
    QCOMPARE(numbers, (QStringList{QStringLiteral("007"), QStringLiteral("7"), QStringLiteral("9"), QStringLiteral("12"),
                                   QStringLiteral("100"), QStringLiteral("98765432109876543210"), QStringLiteral(""),
                                   QStringLiteral("x")}));
}

QTEST_GUILESS_MAIN(TestEmployeeNumberOrder)
#include "tst_employeenumberorder.moc"
