#pragma once

#include "StaffStore.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// The employee file (花名册): a title row naming its columns in any order,
// then one employee a line. Only 工号 is needed; an empty cell leaves that
// field as it is.
enum class RosterColumn { Number, Name, Department, Hired, Left, WorkStart, Team };
inline constexpr int kRosterColumns = 7;
QString RosterTitle(RosterColumn column); // "工号", "姓名", ...

struct RosterProblem
{
    enum Kind {
        UnreadableFile,   // the file is no table (value: why)
        NoNumberColumn,   // the title row lacks 工号
        UnknownColumn,    // a title that is none of the seven (value: it)
        DuplicateColumn,  // a title given twice
        NoNumber,         // an empty 工号
        NotANumber,       // value: the cell
        DuplicateNumber,  // otherLine: where the number stood first
        UnknownDepartment,
        NotADate,         // value: the cell
        LeftBeforeHired,
        TooLong,
        EmptyName,
    };
    int line = 0;
    QString column; // the column's title; empty for the whole file
    Kind kind = UnreadableFile;
    QString value;
    int otherLine = 0;
};

struct RosterOutcome
{
    enum Status {
        Applied,  // stored, in one transaction
        Checked,  // a dry run without problems: nothing stored
        Refused,  // problems: nothing stored
        Failed,   // the database failed: nothing stored
    };
    Status status = Failed;
    int added = 0;
    int changed = 0;
    int unchanged = 0;
    QList<RosterProblem> problems; // the first kMaxNamedProblems, in line order
    qint64 unnamedProblems = 0;    // the ones past them
    DatabaseError error;           // when Failed
};

// An employee file is read whole within this bound: 100,000 lines of a
// roster take a few MiB.
inline constexpr qint64 kMaxRosterBytes = 64LL * 1024 * 1024;

// A file with problems on every line still names a bounded number of them.
inline constexpr int kMaxNamedProblems = 1000;

// Checks every line of the file's bytes (CSV in UTF-8 or GBK, or an XLSX
// workbook's first sheet) inside one transaction and keeps it only when no
// line has a problem and it is no dry run.
// onLine, when given, hears of every line that adds or changes an employee
// (a preview shows them).
using RosterLineHandler = std::function<void(int line, const QString &userid, StaffStore::Applied applied)>;
RosterOutcome ImportRoster(StaffStore &store, const QByteArray &bytes, bool dryRun, const StaffAuthor &author,
                           const RosterLineHandler &onLine = {});

// The employees in the same columns, as UTF-8 CSV with a byte-order mark
// (what spreadsheets open), so that it imports back with no change. False
// when the device refused a write.
bool WriteRosterCsv(QIODevice &out, const QList<StaffEmployee> &employees);
