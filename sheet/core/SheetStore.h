#pragma once

#include "DayCalculation.h"
#include "SheetRules.h"

#include "database/AttendanceDatabase.h"

#include <QJsonObject>
#include <QSqlQuery>

#include <functional>
#include <optional>

// The sheets' own tables in the attendance database (res/schema/sheet-*.sql),
// made on first use: the rules, corrections, leave, month locks with their
// stored days (the last export's days are ExportMemory's). Userinfo and Checkinout are only
// read. Corrections and leave are never deleted: withdrawing one marks it
// with who withdrew it, when and why.
class SheetStore
{
public:
    explicit SheetStore(AttendanceDatabase &database);
    AttendanceDatabase &database() const { return m_database; }

    // Makes the tables that are missing, brings older ones up to this
    // version (SheetSchema); refuses tables of a newer version.
    bool open(DatabaseError *error);

    // The rules last stored (RulesHistory keeps every version); nothing in
    // *rules before any.
    bool loadRules(std::optional<SheetRules> *rules, DatabaseError *error);
    // The stored rules' periodStartDay (PayPeriod); 1 before any rules.
    bool periodStartDay(int *day, DatabaseError *error);
    // Stores the rules as a new version, in one transaction; refused (false,
    // *error says so) when they change periodStartDay while months are locked.
    bool replaceRules(const SheetRules &rules, const QString &user, const QDateTime &now, DatabaseError *error);

    // Who entered or withdrew an entry, and when; on a server also the role
    // it authenticated (empty elsewhere).
    struct Entry
    {
        qint64 id = 0;
        QString userid;
        QString enteredBy;
        QString enteredRole;
        QDateTime enteredAt;
        QString withdrawnBy;   // empty while it stands
        QString withdrawnRole;
        QDateTime withdrawnAt;
        QString withdrawnReason; // empty for one withdrawn before reasons were kept
    };
    struct Correction : Entry
    {
        QDateTime time;
        QString reason;
    };
    struct Leave : Entry
    {
        LeaveEntry leave;
    };

    // A month's lock ("YYYY-MM", a pay period of the rules): the last lock or unlock, if any.
    struct LockEvent
    {
        bool locked = false;
        QString reason;
        QString by;
        QString role;
        QDateTime at;
    };
    // A change the month's lock state refused, decided inside the change's
    // transaction: the month and its standing event (none: never locked).
    struct LockRefusal
    {
        QString month;
        std::optional<LockEvent> standing;
    };

    // Entries are refused (*refused, nothing stored, still true) when a month
    // they fall in is locked; an entry and a lock of its month are stored one
    // after the other, never across each other. *id is the engine's. A
    // correction falls in its calendar month and in the month of the day it
    // counts on by the stored rules (04-01 06:05 ending a night shift is
    // 03-31's); a leave in every month of its span.
    bool addCorrection(const QString &userid, const QDateTime &time, const QString &reason, const QString &user,
                       const QDateTime &now, qint64 *id, std::optional<LockRefusal> *refused, DatabaseError *error);
    // Every correction, withdrawn ones too; of one employee when userid is given.
    bool listCorrections(const QString &userid, QList<Correction> *corrections, DatabaseError *error);
    // The employee's standing corrections in [span.first, span.until), as punches.
    bool correctionPunches(const QString &userid, const PunchSpan &span, QList<EmployeePunch> *punches,
                           DatabaseError *error);

    bool addLeave(const LeaveEntry &leave, const QString &user, const QDateTime &now, qint64 *id,
                  std::optional<LockRefusal> *refused, DatabaseError *error);
    bool listLeave(const QString &userid, QList<Leave> *leave, DatabaseError *error);
    // Every standing leave entry, of all employees.
    bool standingLeave(QList<LeaveEntry> *leave, DatabaseError *error);

    // The roster (排班): one employee's plan for one day, a shift or rest
    // (no shift). The latest standing entry of a day holds. Entered and
    // cleared as corrections are: refused in a locked month.
    struct RosterEntry : Entry
    {
        QDate date;
        std::optional<QString> shift;
    };
    // One change of one employee's day: a shift, rest, or clear (withdraws
    // the day's standing entries, giving the day back to the assignments).
    struct RosterChange
    {
        enum What { Shift, Rest, Clear };
        QString userid;
        QDate date;
        What what = Shift;
        QString shift; // with Shift only
    };
    // Applies the changes in their order in one transaction. The whole batch
    // is refused (nothing stored, still true) when any month it falls in is
    // locked: *refused then holds every such month, in order; otherwise it is
    // empty. *ids gets one number per change, in order: the new entry's, 0
    // for a Clear. *withdrawn (when given) counts the entries the Clears
    // withdrew. The caller checks employees and shifts.
    bool changeRoster(const QList<RosterChange> &changes, const QString &user, const QDateTime &now, QList<qint64> *ids,
                      QList<LockRefusal> *refused, DatabaseError *error, int *withdrawn = nullptr);
    // One change through changeRoster; *refused is its month.
    bool setRoster(const QString &userid, QDate date, const std::optional<QString> &shift, const QString &user,
                   const QDateTime &now, qint64 *id, std::optional<LockRefusal> *refused, DatabaseError *error);
    // Withdraws the day's standing entries; *cleared counts them (0: none stood).
    bool clearRoster(const QString &userid, QDate date, const QString &user, const QDateTime &now, int *cleared,
                     std::optional<LockRefusal> *refused, DatabaseError *error);
    // The standing plan of each of the employee's days in [from, to] that has one.
    bool rosterDays(const QString &userid, QDate from, QDate to, QMap<QDate, std::optional<QString>> *days,
                    DatabaseError *error);

    // Approved overtime (加班审批): minutes of one employee's day, entered and
    // withdrawn as leave is, refused in a locked month. A day's standing
    // approvals add up to what its overtime may count.
    struct OvertimeApproval : Entry
    {
        QDate date;
        int minutes = 0;
        QString reason;
    };
    bool approveOvertime(const QString &userid, QDate date, int minutes, const QString &reason, const QString &user,
                         const QDateTime &now, qint64 *id, std::optional<LockRefusal> *refused, DatabaseError *error);
    // Every approval, withdrawn ones too; of one employee when userid is given.
    bool listOvertime(const QString &userid, QList<OvertimeApproval> *approvals, DatabaseError *error);
    // The standing approvals' minutes of each of the employee's days in [from, to].
    bool approvedOvertime(const QString &userid, QDate from, QDate to, QMap<QDate, int> *minutes, DatabaseError *error);

    enum class Kind { Correction, Leave, Overtime };
    enum class Withdrawal { Done, NotFound, AlreadyWithdrawn, Refused };
    // Marks the entry withdrawn with the reason, in a transaction of its own.
    // Of two clerks at once, the second is told AlreadyWithdrawn, and *entry
    // (when given) holds who withdrew it first, when and why. Refused
    // (*refused says the month and its lock, nothing changed) when a month
    // the entry falls in is locked, decided as for adding an entry: a
    // withdrawal and a lock of its month are stored one after the other.
    bool withdraw(Kind kind, qint64 id, const QString &reason, const QString &user, const QDateTime &now,
                  Withdrawal *result, std::optional<LockRefusal> *refused, DatabaseError *error,
                  Entry *entry = nullptr);

    bool lockState(const QString &month, std::optional<LockEvent> *last, DatabaseError *error);
    // Storing a lock: beginLock opens the transaction, waits for any other
    // lock, unlock or entry of the month, and refuses (*refused, transaction
    // closed) when the month is locked already; otherwise it drops the
    // month's earlier stored days. finishLock logs the lock and commits, so
    // the days and the log entry are stored together (rollback() gives up).
    bool beginLock(const QString &month, std::optional<LockRefusal> *refused, DatabaseError *error);
    bool storeLockedDay(const QString &month, const QString &userid, QDate day, const QJsonObject &result,
                        DatabaseError *error);
    bool storeLockedChecks(const QString &month, const QString &userid, qint64 checks, DatabaseError *error);
    bool finishLock(const QString &month, const QString &reason, const QString &user, const QDateTime &now,
                    DatabaseError *error);
    // Refused (*refused, nothing changed) when the month is not locked.
    bool unlock(const QString &month, const QString &reason, const QString &user, const QDateTime &now,
                std::optional<LockRefusal> *refused, DatabaseError *error);
    bool lockedDays(const QString &month, const QString &userid, QList<QJsonObject> *days, DatabaseError *error);
    // Checks the employee had in the month when it was locked; none if not stored.
    bool lockedChecks(const QString &month, const QString &userid, std::optional<qint64> *checks, DatabaseError *error);

    // A transaction that holds the database's write lock from its start
    // (SQLite), so that it waits out another writer as a single statement does.
    bool begin(DatabaseError *error);
    bool commit(DatabaseError *error);
    void rollback();

private:
    // Runs a statement with its values bound in order; the query stays
    // positioned for reading.
    bool run(QSqlQuery &query, const QString &sql, const QVariantList &values, DatabaseError *error);
    // The same for a statement run once per employee or day: prepared once
    // and kept in `statement`.
    bool runKept(std::optional<QSqlQuery> &statement, const QString &sql, const QVariantList &values,
                 DatabaseError *error);
    // The months an entry falls in, asked inside its transaction.
    using MonthsAsked = std::function<bool(QStringList *months, DatabaseError *error)>;
    // A new entry of a table whose rows the engine numbers, in a transaction
    // of its own, refused when one of the months it falls in is locked.
    bool addEntry(const QString &table, const QString &columns, const QVariantList &values, const MonthsAsked &months,
                  qint64 *id, std::optional<LockRefusal> *refused, DatabaseError *error);
    // Every entry of the table, withdrawn ones too, in id order (of one
    // employee when userid is given): read gets each row, the entry's
    // columns (SheetEntryRows) first, then columns.
    bool readEntries(const QString &table, const QString &columns, const QString &userid,
                     const std::function<void(const QSqlQuery &)> &read, DatabaseError *error);
    // Inserts a row of a table whose rows the engine numbers; *id is the
    // number it gave. sql has no RETURNING; insert and rowId keep their
    // statements for the next row.
    bool insertNumbered(std::optional<QSqlQuery> &insert, std::optional<QSqlQuery> &rowId, const QString &sql,
                        const QVariantList &values, qint64 *id, DatabaseError *error);
    // The months (pay periods of the stored rules, PayPeriod) that from..to touches, in order.
    bool periodsOf(QDate from, QDate to, QStringList *months, DatabaseError *error);
    // A correction's months, in order: the month of its date and that of the
    // day the stored rules give it for the employee (DayOwning).
    bool correctionMonths(const QString &userid, const QDateTime &time, QStringList *months, DatabaseError *error);
    // On PostgreSQL, waits for a rules change of how months are cut (kPeriodRuleKey).
    bool holdPeriods(DatabaseError *error);
    // On PostgreSQL, waits for the months' lock or unlock (an entry shares them).
    bool holdMonths(const QStringList &months, bool exclusive, DatabaseError *error);
    // The first of the months (consecutive, in order) whose last event locked it.
    bool lockedAmong(const QStringList &months, std::optional<LockRefusal> *locked, DatabaseError *error);
    bool dropLockedDays(const QString &month, DatabaseError *error);
    bool logLock(const QString &month, bool locked, const QString &reason, const QString &user, const QDateTime &now,
                 DatabaseError *error);
    // ServerRole of the connection, asked once.
    const QString &role();

    AttendanceDatabase &m_database;
    std::optional<QString> m_role;
    std::optional<QSqlQuery> m_correctionPunches;
    std::optional<QSqlQuery> m_rosterDays;
    std::optional<QSqlQuery> m_approvedOvertime;
    // A lock stores, and a sheet over a locked month reads, one employee at a time.
    std::optional<QSqlQuery> m_storeLockedDay;
    std::optional<QSqlQuery> m_storeLockedChecks;
    std::optional<QSqlQuery> m_lockedDays;
    std::optional<QSqlQuery> m_lockedChecks;
};

// The operating-system user, as corrections, leave and locks record it.
QString OperatingSystemUser();
// The present moment as the wall-clock time the checks are stored in.
QDateTime WallClockNow();
