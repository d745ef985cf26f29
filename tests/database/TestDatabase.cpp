#include "TestDatabase.h"

#include "PostgresCluster.h"
#include "database/AttendanceDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

TestDatabase::TestDatabase()
{
    static int counter = 0;
    m_rawName = QStringLiteral("test-database-%1").arg(++counter);
}

TestDatabase::~TestDatabase()
{
    closeRaw();
}

bool TestDatabase::createEmptyFile(const QString &file, QString *error)
{
    m_file = file;
    QFile empty(file);
    if (!empty.open(QIODevice::WriteOnly)) { // an empty file is an empty SQLite database
        *error = empty.errorString();
        return false;
    }
    return true;
}

bool TestDatabase::createSqlite(const QString &file, QString *error, Schema schema)
{
    if (!createEmptyFile(file, error))
        return false;
    m_connection = QStringLiteral("Provider=SQLite;Data Source=") + file;
    return createSchema(schema, error);
}

bool TestDatabase::createSqliteOverOdbc(const QString &driver, const QString &file, QString *error, Schema schema)
{
    if (!createEmptyFile(file, error))
        return false;
    m_connection = QStringLiteral("Driver=%1;Database=%2").arg(driver, file);
    return createSchema(schema, error);
}

bool TestDatabase::createPostgres(PostgresCluster &cluster, const QString &name, QString *error, Schema schema)
{
    m_cluster = &cluster;
    m_database = name;
    if (!cluster.createDatabase(name, error))
        return false;
    m_connection = cluster.connectionString(name);
    return createSchema(schema, error);
}

bool TestDatabase::createPostgresOverOdbc(PostgresCluster &cluster, const QString &name, QString *error)
{
    if (!createPostgres(cluster, name, error))
        return false;
    m_connection = QStringLiteral("Driver=PostgreSQL Unicode;Server=%1;Port=%2;Database=%3;Uid=%4;Pwd=%5")
                       .arg(cluster.host())
                       .arg(cluster.port())
                       .arg(name, cluster.user(), cluster.password());
    return true;
}

bool TestDatabase::createSchema(Schema schema, QString *error)
{
    if (schema == Schema::Without)
        return true;
    DatabaseError failure;
    const auto db = AttendanceDatabase::open(m_connection, &failure);
    if (!db || !db->createSchema(&failure)) {
        *error = failure.text;
        return false;
    }
    return true;
}

QSqlDatabase TestDatabase::raw()
{
    if (QSqlDatabase::contains(m_rawName))
        return QSqlDatabase::database(m_rawName);
    QSqlDatabase db;
    if (m_cluster) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_rawName);
        db.setHostName(m_cluster->host());
        db.setPort(m_cluster->port());
        db.setDatabaseName(m_database);
        db.setUserName(m_cluster->user());
        db.setPassword(m_cluster->password());
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_rawName);
        db.setDatabaseName(m_file);
    }
    if (!db.open())
        qWarning("test connection: %s", qPrintable(db.lastError().text()));
    return db;
}

void TestDatabase::closeRaw()
{
    if (!QSqlDatabase::contains(m_rawName))
        return;
    QSqlDatabase::database(m_rawName, false).close();
    QSqlDatabase::removeDatabase(m_rawName);
}

bool TestDatabase::exec(const QString &sql)
{
    QSqlQuery query(raw());
    if (query.exec(sql))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return false;
}

QStringList TestDatabase::rows()
{
    QStringList out;
    {
        QSqlQuery query(raw());
        if (!query.exec(QStringLiteral("SELECT Userid, CheckTime FROM Checkinout"))) {
            qWarning("reading Checkinout: %s", qPrintable(query.lastError().text()));
            return {QStringLiteral("cannot read Checkinout")};
        }
        while (query.next()) {
            const QVariant time = query.value(1);
            out += query.value(0).toString() + u' '
                   + (time.metaType().id() == QMetaType::QDateTime
                          ? time.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                          : time.toString());
        }
    }
    return out;
}

QStringList TestDatabase::employees()
{
    QStringList out;
    QSqlQuery query(raw());
    if (!query.exec(QStringLiteral("SELECT Userid, Name, Pwd, Deptid, MgFlag FROM Userinfo"))) {
        qWarning("reading Userinfo: %s", qPrintable(query.lastError().text()));
        return {QStringLiteral("cannot read Userinfo")};
    }
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < 5; ++i)
            fields += query.value(i).toString();
        out += fields.join(u' ');
    }
    return out;
}

void AddEngineRows()
{
    QTest::addColumn<QString>("engine");
    for (const char *engine : {"sqlite", "postgresql", "odbc", "odbc-postgresql"})
        QTest::newRow(engine) << QString::fromLatin1(engine);
}

std::unique_ptr<TestDatabase> CreateTestDatabase(const QString &engine, PostgresCluster &cluster, const QString &folder,
                                                 const QString &name)
{
    auto database = std::make_unique<TestDatabase>();
    const QString file = QDir(folder).filePath(name + QStringLiteral(".db"));
    QString error;
    const bool created = engine == u"postgresql"        ? database->createPostgres(cluster, name, &error)
                         : engine == u"odbc"            ? database->createSqliteOverOdbc(QStringLiteral("SQLite3"), file, &error)
                         : engine == u"odbc-postgresql" ? database->createPostgresOverOdbc(cluster, name, &error)
                                                        : database->createSqlite(file, &error);
    if (!created) {
        qWarning("%s", qPrintable(error));
        return nullptr;
    }
    return database;
}
