/*
 * Reads one employee's checks straight from SQLite and hands them to a callback one by one. The
 * statement is prepared at the first read, kept for later ones and finalized with the reader, so
 * the reader must go before the connection is closed.
 */
#include "SqliteCheckReader.h"

#include "CheckTimeText.h"

#include <sqlite3.h>

SqliteCheckReader::SqliteCheckReader(sqlite3 *handle)
    : m_handle(handle)
{
}

SqliteCheckReader::~SqliteCheckReader()
{
    sqlite3_finalize(m_checks);
}

DatabaseError SqliteCheckReader::lastError() const
{
    return {QString::fromUtf8(sqlite3_errmsg(m_handle))};
}

bool SqliteCheckReader::read(const QString &userid, const QString &from, const QString &until,
                             const CheckHandler &onCheck, DatabaseError *error)
{
    static constexpr char kSql[] = "SELECT CheckTime, CheckType FROM Checkinout "
                                   "WHERE Userid = ?1 AND CheckTime >= ?2 AND CheckTime < ?3 ORDER BY CheckTime";
    if (!m_checks && sqlite3_prepare_v2(m_handle, kSql, sizeof kSql, &m_checks, nullptr) != SQLITE_OK) {
        *error = lastError();
        return false;
    }
    // SQLITE_STATIC makes SQLite keep these pointers without a copy, so the texts must live until
    // the bindings are cleared at the end.
    const QByteArray texts[] = {userid.toUtf8(), from.toUtf8(), until.toUtf8()};
    for (int i = 0; i < 3; ++i)
        sqlite3_bind_text(m_checks, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);

    bool ok = true;
    int result;
    while ((result = sqlite3_step(m_checks)) == SQLITE_ROW) {
        // The texts are read where SQLite holds them, valid until the next step.
        const QByteArrayView timeText(reinterpret_cast<const char *>(sqlite3_column_text(m_checks, 0)),
                                      sqlite3_column_bytes(m_checks, 0));
        const QDateTime time = CheckTimeFromText(timeText);
        if (!time.isValid()) {
            *error = {NotACheckTimeText(userid, QString::fromUtf8(timeText))};
            ok = false;
            break;
        }
        const QByteArrayView type(reinterpret_cast<const char *>(sqlite3_column_text(m_checks, 1)),
                                  sqlite3_column_bytes(m_checks, 1));
        if (type != m_typeBytes) {
            m_typeBytes = type.toByteArray();
            m_type = QString::fromUtf8(type);
        }
        if (!onCheck(time, m_type))
            break;
    }
    // SQLITE_ROW here means the callback stopped the read, which is a success.
    if (ok && result != SQLITE_ROW && result != SQLITE_DONE) {
        *error = lastError();
        ok = false;
    }
    // Needed on each way out of the loop: without the reset an early stop would leave the read
    // open on the connection, and the next bind would fail.
    sqlite3_reset(m_checks);
    sqlite3_clear_bindings(m_checks);
    return ok;
}
