#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QVariant>

// One employee as a test stores it; a null value is stored as NULL.
struct UserinfoRow
{
    QVariant userid, name, password, door, department;
};

// Writes an SQLite file holding the employee table Userinfo with these rows,
// in this order. MgFlag may be NULL, so that a broken record can be stored.
inline void writeUserinfoTable(const QString &file, const QList<UserinfoRow> &rows)
{
    const QString connection = QStringLiteral("userinfo fixture");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE Userinfo (Userid TEXT NOT NULL UNIQUE, Name TEXT, "
                                          "Pwd TEXT, MgFlag INTEGER, Deptid INTEGER DEFAULT 0)")));
        QVERIFY(query.prepare(QStringLiteral("INSERT INTO Userinfo VALUES (?, ?, ?, ?, ?)")));
        for (const UserinfoRow &row : rows) {
            for (const QVariant &value : {row.userid, row.name, row.password, row.door, row.department})
                query.addBindValue(value);
            QVERIFY(query.exec());
        }
    }
    QSqlDatabase::removeDatabase(connection);
}
