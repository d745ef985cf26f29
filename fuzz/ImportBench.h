#pragma once

#include "FuzzCheck.h"

#include "core/ImportContext.h"
#include "database/AttendanceDatabase.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

// What an import target drives: a terminal folder and a SQLite database with
// the attendance schema (in memory-backed /dev/shm where there is one), made
// once; each input empties both. A connection of the target's own looks at
// what the import stored.
class ImportBench : public EventSink, public ProgressSink
{
public:
    ImportBench()
        : m_dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/fuzz-import-XXXXXX") : QString())
    {
        FUZZ_CHECK(m_dir.isValid());
        const QString file = m_dir.filePath(QStringLiteral("attendance.db"));
        QFile(file).open(QIODevice::WriteOnly); // an empty file is an empty SQLite database
        DatabaseError error;
        m_database = AttendanceDatabase::open(QStringLiteral("Provider=SQLite;Data Source=") + file, &error);
        FUZZ_CHECK(m_database && m_database->createSchema(&error) && m_database->openClockRecords(&error));
        m_raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz-raw"));
        m_raw.setDatabaseName(file);
        FUZZ_CHECK(m_raw.open());
        QDir(m_dir.path()).mkdir(QStringLiteral("KVQ000"));
        m_folder = m_dir.filePath(QStringLiteral("KVQ000"));
    }

    // A fresh input: the file alone in the terminal folder, empty tables.
    ImportContext start(const QString &fileName, QByteArrayView bytes)
    {
        for (const QString &name : QDir(m_folder).entryList(QDir::Files))
            QFile::remove(m_folder + u'/' + name);
        query(QStringLiteral("DELETE FROM Checkinout"));
        query(QStringLiteral("DELETE FROM Userinfo"));
        QFile file(m_folder + u'/' + fileName);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size());
        lines.clear();
        failures = 0;
        ImportContext context(m_language, *this, *this);
        context.database = m_database.get();
        context.terminalFolder = m_folder;
        return context;
    }

    QSqlQuery query(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(m_raw);
        FUZZ_CHECK(query.prepare(sql));
        for (const QVariant &value : values)
            query.addBindValue(value);
        FUZZ_CHECK(query.exec());
        return query;
    }

    int count(const QString &table)
    {
        QSqlQuery rows = query(QStringLiteral("SELECT COUNT(*) FROM ") + table);
        FUZZ_CHECK(rows.next());
        return rows.value(0).toInt();
    }

    bool exists(const QString &fileName) const { return QFile::exists(m_folder + u'/' + fileName); }

    void addEventLine(const EventLine &line) override
    {
        lines += line.text;
        failures += line.failure ? 1 : 0;
    }
    void setProgress(int percent) override { FUZZ_CHECK(percent >= 0 && percent <= 100); }

    QStringList lines;
    int failures = 0;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<AttendanceDatabase> m_database;
    QSqlDatabase m_raw;
    QString m_folder;
    const LanguageFile m_language{QStringLiteral("/nonexistent/qetolvane.dat")};
};
