#include "core/EmployeeEntries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestEmployeeEntries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buildsRowsAndEntries_data();
    void buildsRowsAndEntries();
    void readsEntryFields_data();
    void readsEntryFields();
};

void TestEmployeeEntries::buildsRowsAndEntries_data()
{
    QTest::addColumn<QStringList>("storeFiles");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("employeeEntries");
    QTest::addColumn<QStringList>("templateEntries"); // "STORE" stands for the store folder

    QTest::newRow("no template") << QStringList() << QList<int>{3} << QStringList{"7,张三,2,0123,1"} << QStringList();
    QTest::newRow("first template") << QStringList{"7.fpt"} << QList<int>{1} << QStringList{"7,张三,2,0123,1"}
                                    << QStringList{"7,张三,STORE/7.fpt"};
    QTest::newRow("second template only") << QStringList{"7_.fpt"} << QList<int>{2} << QStringList{"7,张三,2,0123,1"}
                                          << QStringList{"7,张三,STORE/7_.fpt"};
    QTest::newRow("both templates: employee once, both templates")
        << QStringList{"7.fpt", "7_.fpt"} << QList<int>{1, 12} << QStringList{"7,张三,2,0123,1"}
        << QStringList{"7,张三,STORE/7.fpt", "7,张三,STORE/7_.fpt"};
    QTest::newRow("a folder is no template") << QStringList{"7.fpt/"} << QList<int>{3} << QStringList{"7,张三,2,0123,1"}
                                             << QStringList();
}

void TestEmployeeEntries::buildsRowsAndEntries()
{
    QFETCH(QStringList, storeFiles);
    QFETCH(QList<int>, types);
    QFETCH(QStringList, employeeEntries);
    QFETCH(QStringList, templateEntries);
    QTemporaryDir dir;
    for (const QString &name : storeFiles) {
        if (name.endsWith(u'/')) {
            QVERIFY(QDir(dir.path()).mkdir(name));
        } else {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    const EmployeeRecord employee{QStringLiteral("7"), QStringLiteral("张三"), QStringLiteral("0123"), 1, 2};
    const QList<EmployeeRow> rows = EmployeeRows(employee, dir.path());
    QList<int> rowTypes;
    QStringList employees, fingerprints;
    for (const EmployeeRow &row : rows) {
        rowTypes += int(row.type);
        if (const auto entry = RowEntry(row, EntryMode::Employee))
            employees += *entry;
        if (const auto entry = RowEntry(row, EntryMode::Template))
            fingerprints += *entry;
    }
    QCOMPARE(rowTypes, types);
    QCOMPARE(employees, employeeEntries);
    QCOMPARE(fingerprints, templateEntries.replaceInStrings(QStringLiteral("STORE"), dir.path()));
}

void TestEmployeeEntries::readsEntryFields_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("template entry") << "12,张三,/opt/Template/12_.fpt" << "12" << "张三" << "/opt/Template/12_.fpt";
    QTest::newRow("name with commas") << "12,Li, Wei, Jr,/opt/Template/12.fpt" << "12" << "Li" << "/opt/Template/12.fpt";
    QTest::newRow("empty name") << "12,,/t/12.fpt" << "12" << "" << "/t/12.fpt";
    QTest::newRow("two fields") << "12,张三" << "12" << "张三" << "";
    QTest::newRow("number alone") << "12" << "12" << "" << "";
}

void TestEmployeeEntries::readsEntryFields()
{
    QFETCH(QString, entry);
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(EntryNumberText(entry), number);
    QCOMPARE(EntryName(entry), name);
    QCOMPARE(TemplateEntryPath(entry), path);
}

QTEST_GUILESS_MAIN(TestEmployeeEntries)
#include "tst_employeeentries.moc"
