#pragma once

#include "SheetRun.h"

#include "core/ReportWriters.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The roster's file (kvq roster show and import): a JSON array with one
// object per employee and day, {"employee", "date", "shift" (null for
// rest), "source"} where source is the word of the day's plan (PlanSource)
// and null on a day no plan covers.

// A computed day's planned shift: none on a day off (rest, a holiday), on a
// day no assignment covers and outside employment.
std::optional<QString> PlannedShiftOf(const DailyRow &row);

enum class RosterPlanFormat { Text, Csv, Json };

// The plan of each employee's days as the sheet computes them, streamed out
// as the run delivers them. Text and CSV have the columns 工号, 姓名, 日期,
// 班次 (休 on a day off, empty where nothing is planned), 来源; both show
// control characters as escapes, CSV guards cells that would start a formula.
class RosterPlanWriter : public SheetSink, public EncodedLineWriter
{
public:
    RosterPlanWriter(QIODevice *device, RosterPlanFormat format);
    bool begin() override;
    bool addEmployee(const SheetEmployee &employee, const QList<DailyRow> &days, const MonthRow &totals) override;
    // After the last employee: what closes the file.
    bool finish();

private:
    const RosterPlanFormat m_format;
    bool m_first = true;
};

// A roster file is read whole, so it has a bound: a year of a few thousand
// employees fits.
inline constexpr qint64 kMaxRosterPlanBytes = 64 << 20;

struct RosterPlanProblem
{
    enum Kind {
        NotJson,         // value: the parser's words, other: the byte offset
        NotAnArray,      // the document
        NotAnObject,     // an item
        Missing,         // a required key
        UnknownKey,      // a key none of the four
        DuplicateKey,    // a key given twice in its item
        NotAnEmployee,   // not an employee number as text (value: as given)
        UnknownEmployee, // value: the number
        NotADate,        // value: as given
        NotAShift,       // neither text nor null
        UnknownShift,    // value: the name
        NotASource,      // neither text nor null
        Twice,           // employee and date given before; other: that item's path
    };
    Kind kind = NotJson;
    int item = -1; // the array's index; -1: the document
    QString key;   // empty: the item itself
    QString value;
    QString other;

    QString path() const; // "$", "$[3]", "$[3].shift"
};

// One entry the file gives the roster.
struct RosterPlanEntry
{
    int item = 0;
    QString employee;
    QDate date;
    std::optional<QString> shift; // none: rest
};

struct RosterPlanRead
{
    QList<RosterPlanEntry> entries; // in file order
    // Items left alone: a source other than "roster", or null (no plan
    // gave that day; a missing source is the roster's).
    int skipped = 0;
    QList<RosterPlanProblem> problems; // in file order
};

// Checks every item: its keys and their types, the date, the shift against
// the rules (entries only), no employee and date twice.
RosterPlanRead ReadRosterPlan(const QByteArray &json, const SheetRules &rules);
// The entries' employee numbers, each once, for the caller to look up.
QStringList RosterPlanEmployees(const RosterPlanRead &read);
// Adds a problem for each entry of an employee among `unknown`, keeping the
// problems in file order.
void RefuseUnknownEmployees(RosterPlanRead *read, const QSet<QString> &unknown);
