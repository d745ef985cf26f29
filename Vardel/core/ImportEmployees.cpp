/*
 * Scans the employee file once and hands each employee to the database as it is read, with no list
 * kept in between. A tally gathers what was stored and refused, and the closing messages and the
 * run's totals are both taken from it, so it must be settled by the rollback or commit step first.
 */
#include "ImportEmployees.h"

#include "EmployeeFile.h"
#include "database/AttendanceDatabase.h"
#include "text/DecimalText.h"
#include "text/LanguageFile.h"

namespace {

const QString kFileName = QStringLiteral("YGDATA.KVQ");

// A terminal holds a few thousand employees of some 40 bytes each.
constexpr qint64 kEmployeeFileCeiling = qint64(64) << 20;

struct EmployeeTally
{
    int stored = 0;
    int refused = 0;
    QString reason; // the first refusal's words
};

// Adds the employee, or replaces the password of a known one; the database's
// words when it would not.
std::optional<QString> storeEmployee(AttendanceDatabase &database, const QString &userid, const EmployeeFields &fields)
{
    DatabaseError error;
    // Empty means the lookup itself failed, which is not the same as an unknown employee; adding
    // one on that answer could be wrong.
    const std::optional<bool> known = database.hasEmployee(userid, &error);
    if (!known)
        return error.text;
    const bool stored = *known ? database.replaceEmployeePassword(userid, fields.password, &error)
                               : database.addEmployee({userid, fields.name, fields.password, decimalToInt(fields.doorFlag),
                                                       decimalToInt(fields.department)},
                                                      &error);
    return stored ? std::nullopt : std::optional<QString>(error.text);
}

} // namespace

void ImportEmployees(const ImportContext &context)
{
    const std::optional<TerminalFile> file = context.openTerminalFile(kFileName, kEmployeeFileCeiling);
    if (!file)
        return;
    FileProgress progress(context.progress, file->name);
    EmployeeTally tally;
    DatabaseError error;
    AttendanceDatabase &database = *context.database;
    // A failed begin does not end the import: the file is still scanned, so that each employee is
    // counted and told as refused with this error.
    const bool transaction = database.beginTransaction(&error);
    {
        // Lives in this inner block only, so it is gone before the transaction ends and the
        // summary lines are added.
        LineBudget refusals(context, file->name);
        const auto refuse = [&](const QString &userid, const QString &name, const QString &why) {
            // The old count is tested, so later refusals raise the number but keep the first
            // reason.
            if (tally.refused++ == 0)
                tally.reason = why;
            const QString who = name.isEmpty() ? userid : userid + u'(' + name + u')';
            refusals.add(context.language.message(Msg::Lad::EmployeeNotStored, {file->name, who, why}));
        };
        ScanEmployeeFile(
            file->device(),
            [&](const EmployeeFields &fields) {
                progress.itemRead();
                // Going through an integer gives the userid one plain form, without leading zeros
                // or padding, for both lookup and insert.
                const QString userid = QString::number(decimalToInt(fields.number));
                if (!transaction) {
                    refuse(userid, fields.name, error.text);
                    return;
                }
                // Paired with finishRecord on success and refusal alike; the return above comes
                // before it, so no record is opened without a transaction.
                database.beginRecord();
                const std::optional<QString> refusal = storeEmployee(database, userid, fields);
                database.finishRecord(!refusal);
                if (refusal)
                    refuse(userid, fields.name, *refusal);
                else
                    ++tally.stored;
            },
            [&](qint64 position) { progress.advance(position, file->disk.identity.size); });
    }
    // A commit that fails leaves nothing of the file stored.
    if (transaction && context.dryRun) {
        // The tally is left alone, so the messages give the figures a real run reached up to its
        // commit.
        database.rollbackTransaction();
    } else if (transaction && !database.commitTransaction(&error)) {
        // With 10 stored and 2 refused, a failed commit reports 0 stored and 12 refused, and its
        // error replaces the first refusal's words.
        tally.refused += tally.stored;
        tally.stored = 0;
        tally.reason = error.text;
    }
    context.addMessage(Msg::Lad::EmployeesImported, {tally.stored});
    if (tally.refused > 0)
        context.addMessage(Msg::Lad::EmployeesNotStored, {file->name, tally.refused, tally.reason}, true);
    if (context.tally) {
        context.tally->employeesStored += tally.stored;
        context.tally->employeesNotStored += tally.refused;
    }
}
