#include "RosterFile.h"

#include "RosterTable.h"

#include "text/DecimalText.h"
#include "text/EmployeeNumberOrder.h"
#include "text/VisibleText.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QSet>

#include <array>

namespace {

// 离职日期 written so clears a leaving date.
const QString kStillEmployed = QStringLiteral("在职");

// Day 0 of a workbook's date cells (the 1900 system, as spreadsheets count).
const QDate kWorkbookEpoch(1899, 12, 30);

std::optional<RosterColumn> columnNamed(const QString &title)
{
    for (int i = 0; i < kRosterColumns; ++i) {
        if (RosterTitle(RosterColumn(i)) == title)
            return RosterColumn(i);
    }
    return std::nullopt;
}

// YYYY-MM-DD, or YYYY/M/D as spreadsheets write it, or a workbook's date
// cell; an invalid date when it is none.
QDate dateOf(const RosterCell &cell)
{
    if (cell.number) {
        const double days = *cell.number;
        if (days >= 1 && days < 2958466 && days == double(qint64(days)))
            return kWorkbookEpoch.addDays(qint64(days));
        return {};
    }
    static const QRegularExpression form(QStringLiteral("^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})$"));
    const QRegularExpressionMatch match = form.match(cell.text.trimmed());
    if (!match.hasMatch())
        return {};
    return QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
}

RosterProblem::Kind problemOf(StaffRefusal::Kind kind)
{
    switch (kind) {
    case StaffRefusal::TooLong:
        return RosterProblem::TooLong;
    case StaffRefusal::LeftBeforeHired:
        return RosterProblem::LeftBeforeHired;
    case StaffRefusal::EmptyName:
        return RosterProblem::EmptyName;
    default:
        return RosterProblem::UnknownDepartment;
    }
}

RosterColumn columnOfField(const QString &field)
{
    static const QHash<QString, RosterColumn> fields{
        {QStringLiteral("name"), RosterColumn::Name},       {QStringLiteral("department"), RosterColumn::Department},
        {QStringLiteral("hired"), RosterColumn::Hired},     {QStringLiteral("left"), RosterColumn::Left},
        {QStringLiteral("workStart"), RosterColumn::WorkStart}, {QStringLiteral("team"), RosterColumn::Team},
    };
    return fields.value(field, RosterColumn::Number);
}

// One pass over the rows inside the store's batch.
class RosterCheck
{
public:
    RosterCheck(StaffStore &store, const StaffAuthor &author, RosterOutcome &outcome, const RosterLineHandler &onLine)
        : m_store(store)
        , m_author(author)
        , m_outcome(outcome)
        , m_onLine(onLine)
    {
        m_columns.fill(-1);
    }

    // False stops the reading: the database failed.
    bool row(int line, const QList<RosterCell> &cells)
    {
        if (!m_titled) {
            m_titled = true;
            titles(line, cells);
            return !m_badTitles;
        }
        return employee(line, cells);
    }

    bool titlesFine() const { return m_titled && !m_badTitles; }

    void problem(int line, std::optional<RosterColumn> column, RosterProblem::Kind kind, const QString &value = {},
                 int otherLine = 0)
    {
        if (m_outcome.problems.size() >= kMaxNamedProblems) {
            ++m_outcome.unnamedProblems;
            return;
        }
        m_outcome.problems += RosterProblem{line, column ? RosterTitle(*column) : QString(), kind, value, otherLine};
    }

private:
    void titles(int line, const QList<RosterCell> &cells)
    {
        for (qsizetype i = 0; i < cells.size(); ++i) {
            QString title = cells[i].text.trimmed();
            if (title.startsWith(QChar(0xFEFF)))
                title.remove(0, 1);
            if (title.isEmpty())
                continue;
            const std::optional<RosterColumn> column = columnNamed(title);
            if (!column) {
                m_badTitles = true;
                problem(line, std::nullopt, RosterProblem::UnknownColumn, title);
            } else if (m_columns[size_t(*column)] >= 0) {
                m_badTitles = true;
                problem(line, column, RosterProblem::DuplicateColumn, title);
            } else {
                m_columns[size_t(*column)] = int(i);
            }
        }
        if (m_columns[size_t(RosterColumn::Number)] < 0) {
            m_badTitles = true;
            problem(line, RosterColumn::Number, RosterProblem::NoNumberColumn);
        }
    }

    // The cell of a column; none when the file has no such column or the
    // line leaves it empty.
    std::optional<RosterCell> cell(const QList<RosterCell> &cells, RosterColumn column) const
    {
        const int at = m_columns[size_t(column)];
        if (at < 0 || at >= cells.size() || cells[at].text.trimmed().isEmpty())
            return std::nullopt;
        return cells[at];
    }

    std::optional<QDate> date(int line, const QList<RosterCell> &cells, RosterColumn column, bool *fine)
    {
        const std::optional<RosterCell> given = cell(cells, column);
        if (!given)
            return std::nullopt;
        if (column == RosterColumn::Left && given->text.trimmed() == kStillEmployed)
            return QDate();
        const QDate value = dateOf(*given);
        if (!value.isValid()) {
            *fine = false;
            problem(line, column, RosterProblem::NotADate, given->text.trimmed());
            return std::nullopt;
        }
        return value;
    }

    bool employee(int line, const QList<RosterCell> &cells)
    {
        bool fine = true;
        const std::optional<RosterCell> number = cell(cells, RosterColumn::Number);
        QString userid;
        if (!number) {
            fine = false;
            problem(line, RosterColumn::Number, RosterProblem::NoNumber);
        } else if (!isAllDigits(number->text.trimmed())) {
            fine = false;
            problem(line, RosterColumn::Number, RosterProblem::NotANumber, number->text.trimmed());
        } else {
            userid = WithoutLeadingZeros(number->text.trimmed()).toString();
            if (const auto seen = m_lines.constFind(userid); seen != m_lines.cend()) {
                fine = false;
                problem(line, RosterColumn::Number, RosterProblem::DuplicateNumber, userid, *seen);
            } else {
                m_lines.insert(userid, line);
            }
        }
        EmployeeChange change;
        if (const std::optional<RosterCell> name = cell(cells, RosterColumn::Name))
            change.name = name->text.trimmed();
        if (const std::optional<RosterCell> department = cell(cells, RosterColumn::Department)) {
            const QString text = department->text.trimmed();
            if (isAllDigits(text) && text.size() <= 9) {
                change.department = text.toInt();
            } else {
                for (const Department &kept : m_store.batchDepartments()) {
                    if (kept.name == text)
                        change.department = kept.number;
                }
                if (!change.department) {
                    fine = false;
                    problem(line, RosterColumn::Department, RosterProblem::UnknownDepartment, text);
                }
            }
        }
        change.hired = date(line, cells, RosterColumn::Hired, &fine);
        change.left = date(line, cells, RosterColumn::Left, &fine);
        change.workStart = date(line, cells, RosterColumn::WorkStart, &fine);
        if (const std::optional<RosterCell> team = cell(cells, RosterColumn::Team))
            change.team = team->text.trimmed();
        if (!fine)
            return true;

        StaffStore::Applied applied = StaffStore::Applied::Unchanged;
        StaffRefusal refusal;
        if (!m_store.applyInBatch(userid, change, m_author, &applied, &refusal, &m_outcome.error))
            return false;
        if (refusal.kind != StaffRefusal::None) {
            problem(line, columnOfField(refusal.field), problemOf(refusal.kind));
            return true;
        }
        if (m_onLine && applied != StaffStore::Applied::Unchanged)
            m_onLine(line, userid, applied);
        switch (applied) {
        case StaffStore::Applied::Added:
            ++m_outcome.added;
            break;
        case StaffStore::Applied::Changed:
            ++m_outcome.changed;
            break;
        case StaffStore::Applied::Unchanged:
            ++m_outcome.unchanged;
            break;
        }
        return true;
    }

    StaffStore &m_store;
    const StaffAuthor &m_author;
    RosterOutcome &m_outcome;
    const RosterLineHandler &m_onLine;
    bool m_titled = false;
    bool m_badTitles = false;
    std::array<int, kRosterColumns> m_columns{};
    QHash<QString, int> m_lines; // employee number -> its first line
};

// A text from the database on its way out: a control character (which no
// keypad types, but a file from a disk may carry) is written as its escape,
// so the file cannot move a terminal or a spreadsheet's cells.
QString csvField(const QString &stored)
{
    const QString text = VisibleText(stored);
    static const QRegularExpression special(QStringLiteral("[\",\\r\\n]|^\\s|\\s$"));
    if (!special.match(text).hasMatch())
        return text;
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString RosterTitle(RosterColumn column)
{
    switch (column) {
    case RosterColumn::Number:
        return QStringLiteral("工号");
    case RosterColumn::Name:
        return QStringLiteral("姓名");
    case RosterColumn::Department:
        return QStringLiteral("部门");
    case RosterColumn::Hired:
        return QStringLiteral("入职日期");
    case RosterColumn::Left:
        return QStringLiteral("离职日期");
    case RosterColumn::WorkStart:
        return QStringLiteral("参加工作日期");
    case RosterColumn::Team:
        return QStringLiteral("班组");
    }
    return {};
}

RosterOutcome ImportRoster(StaffStore &store, const QByteArray &bytes, bool dryRun, const StaffAuthor &author,
                           const RosterLineHandler &onLine)
{
    RosterOutcome outcome;
    if (!store.beginBatch(&outcome.error))
        return outcome;
    RosterCheck check(store, author, outcome, onLine);
    QString unreadable;
    bool databaseFailed = false;
    const bool read = ReadRosterTable(
        bytes,
        [&](int line, const QList<RosterCell> &cells) {
            if (check.row(line, cells))
                return true;
            databaseFailed = check.titlesFine();
            return false;
        },
        &unreadable);
    if (!read)
        check.problem(0, std::nullopt, RosterProblem::UnreadableFile, unreadable);
    else if (!databaseFailed && !check.titlesFine() && outcome.problems.isEmpty())
        check.problem(1, RosterColumn::Number, RosterProblem::NoNumberColumn);
    if (databaseFailed) {
        store.endBatch(false, &outcome.error);
        outcome.status = RosterOutcome::Failed;
        return outcome;
    }
    const bool problems = !outcome.problems.isEmpty() || outcome.unnamedProblems > 0;
    if (!store.endBatch(!problems && !dryRun, &outcome.error)) {
        outcome.status = RosterOutcome::Failed;
        return outcome;
    }
    outcome.status = problems ? RosterOutcome::Refused : dryRun ? RosterOutcome::Checked : RosterOutcome::Applied;
    return outcome;
}

bool WriteRosterCsv(QIODevice &out, const QList<StaffEmployee> &employees)
{
    QStringList titles;
    for (int i = 0; i < kRosterColumns; ++i)
        titles += RosterTitle(RosterColumn(i));
    if (out.write("\xEF\xBB\xBF") != 3 || out.write((titles.join(u',') + QStringLiteral("\r\n")).toUtf8()) < 0)
        return false;
    for (const StaffEmployee &employee : employees) {
        const QStringList fields{
            employee.userid,
            csvField(employee.name),
            employee.department ? QString::number(*employee.department) : QString(),
            StaffDateText(employee.hired),
            employee.left.isValid() ? StaffDateText(employee.left) : QString(),
            StaffDateText(employee.workStart),
            csvField(employee.team.value_or(QString())),
        };
        if (out.write((fields.join(u',') + QStringLiteral("\r\n")).toUtf8()) < 0)
            return false;
    }
    return true;
}
