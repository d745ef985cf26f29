#include "ImportEmployees.h"

#include "EmployeeFile.h"
#include "database/AttendanceDatabase.h"
#include "text/DecimalText.h"
#include "text/LanguageFile.h"


namespace {

const QString kFileName = QStringLiteral("YGDATA.KVQ");

// Lookup errors are shown one by one up to this many; a database that fails
// every statement cannot flood the list.
constexpr int kShownLookupErrors = 10;

struct EmployeeTally
{
    int stored = 0;
    int refused = 0;
    int lookupErrors = 0;
    QString reason; // the first refusal's words

    void refuse(const QString &why)
    {
        if (refused++ == 0)
            reason = why;
    }
};

void storeEmployee(const ImportContext &context, const EmployeeFields &fields, EmployeeTally &tally)
{
    AttendanceDatabase &database = *context.database;
    const QString userid = QString::number(decimalToInt(fields.number));
    DatabaseError error;
    const std::optional<bool> known = database.hasEmployee(userid, &error);
    if (!known) {
        // After a refusal that ended the file's transaction every lookup fails
        // with that refusal's words: the count line tells those, once.
        const bool transactionEnded = tally.refused > 0 && error.text == tally.reason;
        if (!transactionEnded && ++tally.lookupErrors <= kShownLookupErrors)
            context.addLine(error.text, true);
        tally.refuse(error.text);
        return;
    }
    const bool stored = *known ? database.replaceEmployeePassword(userid, fields.password, &error)
                               : database.addEmployee({userid, fields.name, fields.password, decimalToInt(fields.doorFlag),
                                                       decimalToInt(fields.department)},
                                                      &error);
    if (stored)
        ++tally.stored;
    else
        tally.refuse(error.text);
}

} // namespace

void ImportEmployees(const ImportContext &context)
{
    const LanguageFile &language = context.language;
    const std::optional<QByteArray> file = context.readTerminalFile(kFileName);
    if (!file)
        return;
    const QByteArray &bytes = *file;

    FileProgress progress(context.progress);
    EmployeeTally tally;
    DatabaseError error;
    const bool transaction = context.database->beginTransaction(&error);
    ScanEmployeeFile(
        bytes,
        [&](const EmployeeFields &fields) {
            if (transaction)
                storeEmployee(context, fields, tally);
            else
                tally.refuse(error.text);
        },
        [&](qsizetype position) { progress.advance(position, bytes.size()); });
    // A commit that fails leaves nothing of the file stored.
    if (transaction && !context.database->commitTransaction(&error)) {
        tally.refused += tally.stored;
        tally.stored = 0;
        tally.reason = error.text;
    }
    context.addLine(language.message(Msg::Lad::EmployeesImported, {tally.stored}));
    if (tally.refused > 0)
        context.addLine(language.message(Msg::Lad::EmployeesNotStored, {kFileName, tally.refused, tally.reason}), true);
}
