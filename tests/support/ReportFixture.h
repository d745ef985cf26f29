#pragma once

#include "database/AttendanceDatabase.h"

#include <QDateTime>
#include <QStringList>

// A few employees' clock records for the report, stored through the database
// layer as the importer stores them. The report of 2024-03-01 to 2024-03-02
// is kReportRows: employee 7 has a day of four checks and a day of one,
// employee 9 checks on the range's first and last second (and just outside
// it), employee 12 works a night across midnight, employee 30 has no Userinfo
// row, employee 100 has control characters in the name, employee 15 has no
// checks at all. Employee 12 also checks in at 02:30 on 2024-03-31, an hour
// that summer time skips in much of Europe (kSummerTimeRow).
namespace ReportFixture {

inline const QString kFrom = QStringLiteral("2024-03-01");
inline const QString kTo = QStringLiteral("2024-03-02");
inline const QString kNameWithQuotes = QStringLiteral("Smith, \"Jr\"");

// Each row as ReportRowTexts gives it, fields joined by "|".
inline const QStringList kReportRows{
    QStringLiteral("7|张三|1|2024-03-01|08:00:00|17:30:10|4|08:00:00 I; 12:00:05 O; 13:00:00 i; 17:30:10 o"),
    QStringLiteral("7|张三|1|2024-03-02|09:15:00|09:15:00|1|09:15:00 I"),
    QStringLiteral("9|李四|1|2024-03-01|00:00:00|00:00:00|1|00:00:00 I"),
    QStringLiteral("9|李四|1|2024-03-02|23:59:59|23:59:59|1|23:59:59 O"),
    QStringLiteral("12|Smith, \"Jr\"|2|2024-03-01|22:00:00|22:00:00|1|22:00:00 I"),
    QStringLiteral("12|Smith, \"Jr\"|2|2024-03-02|06:00:00|06:00:00|1|06:00:00 O"),
    QStringLiteral("30|||2024-03-02|08:00:00|08:00:00|1|08:00:00 0"),
    QStringLiteral("100|Ann\x1B[31m|2|2024-03-01|08:00:00|08:00:00|1|08:00:00 M"),
};

inline const QString kSummerTimeDay = QStringLiteral("2024-03-31");
inline const QString kSummerTimeRow = QStringLiteral("12|Smith, \"Jr\"|2|2024-03-31|02:30:00|02:30:00|1|02:30:00 I");

inline bool fill(const QString &connection, QString *failure)
{
    DatabaseError error;
    const auto db = AttendanceDatabase::open(connection, &error);
    const auto fail = [&] {
        *failure = error.text;
        return false;
    };
    if (!db || !db->openClockRecords(&error))
        return fail();
    const EmployeeRecord employees[] = {
        {QStringLiteral("7"), QStringLiteral("张三"), QString(), 0, 1},
        {QStringLiteral("9"), QStringLiteral("李四"), QString(), 0, 1},
        {QStringLiteral("12"), kNameWithQuotes, QString(), 0, 2},
        {QStringLiteral("15"), QStringLiteral("王五"), QString(), 0, 2},
        {QStringLiteral("100"), QStringLiteral("Ann\x1B[31m"), QString(), 0, 2},
    };
    for (const EmployeeRecord &employee : employees) {
        if (!db->addEmployee(employee, &error))
            return fail();
    }
    const struct
    {
        const char *userid;
        const char *time;
        const char *type;
    } checks[] = {
        {"7", "2024-03-01 08:00:00", "I"},  {"7", "2024-03-01 12:00:05", "O"},  {"7", "2024-03-01 13:00:00", "i"},
        {"7", "2024-03-01 17:30:10", "o"},  {"7", "2024-03-02 09:15:00", "I"},  {"9", "2024-02-29 23:59:59", "I"},
        {"9", "2024-03-01 00:00:00", "I"},  {"9", "2024-03-02 23:59:59", "O"},  {"9", "2024-03-03 00:00:00", "O"},
        {"12", "2024-03-01 22:00:00", "I"}, {"12", "2024-03-02 06:00:00", "O"}, {"30", "2024-03-02 08:00:00", "0"},
        {"100", "2024-03-01 08:00:00", "M"}, {"12", "2024-03-31 02:30:00", "I"},
    };
    if (!db->beginTransaction(&error))
        return fail();
    for (const auto &check : checks) {
        // The calendar digits as the importer stores them: no local hour is skipped.
        const QString text = QString::fromLatin1(check.time);
        const QDate date = QDate::fromString(text.first(10), Qt::ISODate);
        const QTime time = QTime::fromString(text.sliced(11));
        ClockRow row;
        row.setUserid(QByteArray(check.userid).toInt());
        row.type = check.type[0];
        row.year = quint16(date.year());
        row.month = quint8(date.month());
        row.day = quint8(date.day());
        row.hour = quint8(time.hour());
        row.minute = quint8(time.minute());
        row.second = quint8(time.second());
        if (db->addClockRecords({&row, 1}).added != 1)
            return fail();
    }
    return db->commitTransaction(&error) || fail();
}

} // namespace ReportFixture
