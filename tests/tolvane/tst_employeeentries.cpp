/*
 * Checks how an employee record and the template files in a store folder become list rows, and
 * which of those rows give an entry in employee mode and in template mode. A data row names the
 * store files and the row types and entry texts they must lead to. The test creates those files in
 * a temporary store, calls EmployeeRows once, then asks RowEntry for both modes on the resulting
 * rows and compares the collected texts.
 */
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
};

void TestEmployeeEntries::buildsRowsAndEntries_data()
{
    QTest::addColumn<QStringList>("storeFiles");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("employeeEntries");
    QTest::addColumn<QStringList>("templateEntries"); // "STORE" stands for the store folder

    QTest::newRow("no template") << QStringList() << QList<int>{3} << QStringList{"7,张三, Jr,2,0123,1"} << QStringList();
    QTest::newRow("first template") << QStringList{"7.fpt"} << QList<int>{1} << QStringList{"7,张三, Jr,2,0123,1"}
                                    << QStringList{"7,张三, Jr,STORE/7.fpt"};
    QTest::newRow("second template only") << QStringList{"7_.fpt"} << QList<int>{2} << QStringList{"7,张三, Jr,2,0123,1"}
                                          << QStringList{"7,张三, Jr,STORE/7_.fpt"};
    // Two store files give two rows, types 1 and 12, but only one of them may yield an employee
    // entry; otherwise the employee would be added twice.
    QTest::newRow("both templates: employee once, both templates")
        << QStringList{"7.fpt", "7_.fpt"} << QList<int>{1, 12} << QStringList{"7,张三, Jr,2,0123,1"}
        << QStringList{"7,张三, Jr,STORE/7.fpt", "7,张三, Jr,STORE/7_.fpt"};
    // The trailing slash makes the test create a directory called 7.fpt, so a matching name alone
    // must not count and the type stays 3.
    QTest::newRow("a folder is no template") << QStringList{"7.fpt/"} << QList<int>{3} << QStringList{"7,张三, Jr,2,0123,1"}
                                             << QStringList();
}

// A "," in the name and in the store's path stays inside its own value; the
// joined text is only what the operator sees.
void TestEmployeeEntries::buildsRowsAndEntries()
{
    QFETCH(QStringList, storeFiles);
    QFETCH(QList<int>, types);
    QFETCH(QStringList, employeeEntries);
    QFETCH(QStringList, templateEntries);
    QTemporaryDir root;
    const QString store = root.filePath(QStringLiteral("program, copy/Template"));
    QVERIFY(QDir().mkpath(store));
    for (const QString &name : storeFiles) {
        if (name.endsWith(u'/')) {
            QVERIFY(QDir(store).mkdir(name));
        } else {
            QFile file(store + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }
    // The initialiser ends with password, 1, 2, while the employee text reads 2, 0123, 1: the door
    // flag is 1 and the department 2.
    const EmployeeRecord employee{QStringLiteral("7"), QStringLiteral("张三, Jr"), QStringLiteral("0123"), 1, 2};
    const QList<EmployeeRow> rows = EmployeeRows(employee, store);
    QList<int> rowTypes;
    QStringList employees, fingerprints;
    for (const EmployeeRow &row : rows) {
        rowTypes += int(row.type);
        if (const auto entry = RowEntry(row, EntryMode::Employee)) {
            QCOMPARE(entry->templatePath, QString());
            employees += EntryText(*entry, EntryMode::Employee);
        }
        if (const auto entry = RowEntry(row, EntryMode::Template)) {
            QCOMPARE(entry->number, QStringLiteral("7"));
            QCOMPARE(entry->name, employee.name);
            QCOMPARE(entry->templatePath, row.templatePath);
            QVERIFY(QFile::exists(entry->templatePath));
            fingerprints += EntryText(*entry, EntryMode::Template);
        }
    }
    QCOMPARE(rowTypes, types);
    QCOMPARE(employees, employeeEntries);
    // The temporary path is known only at run time. replaceInStrings changes the fetched local
    // copy and returns it.
    QCOMPARE(fingerprints, templateEntries.replaceInStrings(QStringLiteral("STORE"), store));
}

QTEST_GUILESS_MAIN(TestEmployeeEntries)
#include "tst_employeeentries.moc"
