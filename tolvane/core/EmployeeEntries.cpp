#include "EmployeeEntries.h"

#include "templates/TemplateStore.h"

QList<EmployeeRow> EmployeeRows(const EmployeeRecord &employee, const QString &storeFolder)
{
    const TemplatePresence found = FindStoredTemplates(storeFolder, employee.userid);
    QList<EmployeeRow> rows;
    if (found.first)
        rows += EmployeeRow{employee, TemplateFilePath(storeFolder, employee.userid, 0), RowType::FirstTemplate};
    if (found.second)
        rows += EmployeeRow{employee, TemplateFilePath(storeFolder, employee.userid, 1),
                            found.first ? RowType::SecondTemplate : RowType::SecondTemplateOnly};
    if (rows.isEmpty())
        rows += EmployeeRow{employee, QString(), RowType::NoTemplate};
    return rows;
}

std::optional<QString> RowEntry(const EmployeeRow &row, EntryMode mode)
{
    const EmployeeRecord &e = row.employee;
    if (mode == EntryMode::Employee) {
        if (row.type == RowType::SecondTemplate)
            return std::nullopt;
        return QStringList{e.userid, e.name, QString::number(e.department), e.password, QString::number(e.doorFlag)}
            .join(u',');
    }
    if (row.type == RowType::NoTemplate)
        return std::nullopt;
    return QStringList{e.userid, e.name, row.templatePath}.join(u',');
}

QString EntryNumberText(const QString &entry)
{
    return entry.section(u',', 0, 0);
}

QString EntryName(const QString &entry)
{
    return entry.section(u',', 1, 1);
}

QString TemplateEntryPath(const QString &entry)
{
    return entry.count(u',') >= 2 ? entry.section(u',', -1) : QString();
}
