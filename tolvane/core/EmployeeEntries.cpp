#include "EmployeeEntries.h"

#include "templates/TemplateStore.h"

#include <QFileInfo>

QList<EmployeeRow> EmployeeRows(const EmployeeRecord &employee, const QString &storeFolder)
{
    const TemplatePresence found = FindStoredTemplates(storeFolder, employee.userid);
    QList<EmployeeRow> rows;
    if (found.first)
        rows += EmployeeRow{employee, TemplateFilePath(storeFolder, employee.userid, 0), RowType::FirstTemplate, {}, {}};
    if (found.second)
        rows += EmployeeRow{employee, TemplateFilePath(storeFolder, employee.userid, 1),
                            found.first ? RowType::SecondTemplate : RowType::SecondTemplateOnly, {}, {}};
    if (rows.isEmpty())
        rows += EmployeeRow{employee, QString(), RowType::NoTemplate, {}, {}};
    return rows;
}

std::optional<ChosenEntry> RowEntry(const EmployeeRow &row, EntryMode mode)
{
    const bool skipped = mode == EntryMode::Employee ? row.type == RowType::SecondTemplate : row.type == RowType::NoTemplate;
    if (skipped)
        return std::nullopt;
    const EmployeeRecord &e = row.employee;
    return ChosenEntry{e.userid, e.name, e.department, e.password, e.doorFlag,
                       mode == EntryMode::Template ? row.templatePath : QString()};
}

QString EntryText(const ChosenEntry &entry, EntryMode mode)
{
    if (mode == EntryMode::Template)
        return QStringList{entry.number, entry.name, entry.templatePath}.join(u',');
    return QStringList{entry.number, entry.name, QString::number(entry.department), entry.password,
                       QString::number(entry.doorFlag)}
        .join(u',');
}

QString ShownEntryText(const ChosenEntry &entry, EntryMode mode)
{
    // Works on a copy, since the caller's entry must keep the real password and full path.
    ChosenEntry shown = entry;
    // Without a size, fill() keeps the length, so "1234" shows as four asterisks.
    shown.password.fill(u'*');
    shown.templatePath = QFileInfo(entry.templatePath).fileName();
    return EntryText(shown, mode);
}

QString StoreFileName(const EmployeeRow &row)
{
    return QFileInfo(row.templatePath).fileName();
}
