#include "ExportFiles.h"

#include "EmployeeEntries.h"
#include "OperatorPrompts.h"
#include "disk/AtomicFile.h"
#include "templates/TemplateStore.h"
#include "text/AnsiText.h"
#include "text/DecimalText.h"

#include <QFileInfo>

namespace {

bool writeFile(const QString &stagingFolder, const QString &name, const QByteArray &bytes, const QString &message,
               OperatorPrompts &prompts)
{
    if (WriteFileAtomically(stagingFolder + u'/' + name, bytes, nullptr))
        return true;
    prompts.showMessage(message);
    return false;
}

bool writeTemplateRequests(const QString &stagingFolder, const QStringList &downloadList, ExportResult &result,
                           OperatorPrompts &prompts)
{
    QByteArray numbers;
    for (const QString &entry : downloadList)
        numbers += SixDigitEmployeeNumber(entry).value_or(QString()).toLatin1();
    // The message has always spelt YGID as YDID.
    if (!writeFile(stagingFolder, QStringLiteral("YGID.kvq"), numbers, QStringLiteral("Create file 'YDID.kvq'err"), prompts))
        return false;
    result.flags |= ExportFlag::FirstTemplatesAsked | ExportFlag::SecondTemplatesAsked;
    return true;
}

bool writeEmployeeAdditions(const QString &stagingFolder, const QStringList &addEmployeeList, ExportResult &result,
                            OperatorPrompts &prompts)
{
    // The terminal reads the fields as they stand: nothing is escaped.
    QString text;
    for (const QString &entry : addEmployeeList)
        text += QStringLiteral("(ID,ygadd,") + entry + QStringLiteral(")\r\n");
    if (!writeFile(stagingFolder, QStringLiteral("YGADD.kvq"), AnsiText::encode(text),
                   QStringLiteral("Create file 'YGADD.kvq'err"), prompts))
        return false;
    result.flags |= ExportFlag::EmployeesAdded;
    return true;
}

// Decided by the file name alone: an underscore in the folder above it says nothing.
bool isSecondTemplate(const QString &path)
{
    return QFileInfo(path).fileName().contains(u'_');
}

bool writeTemplateRecords(const QString &stagingFolder, const QStringList &addTemplateList, ExportResult &result,
                          OperatorPrompts &prompts)
{
    QByteArray records[2];
    for (const QString &entry : addTemplateList) {
        const QString path = TemplateEntryPath(entry);
        const bool second = isSecondTemplate(path);
        QByteArray block;
        switch (ReadTemplateForExport(path, &block)) {
        case ExportRead::CannotOpen:
            prompts.showMessage(QStringLiteral("file '") + path + QStringLiteral("'open err"));
            continue;
        case ExportRead::TooLarge:
            prompts.showMessage(second ? QStringLiteral("Template file '") + path + QStringLiteral("'err")
                                       : QStringLiteral("Template file 'SNDTEPT0.kvq'err"));
            continue;
        case ExportRead::Read:
            break;
        }
        records[second ? 1 : 0] += SixDigitEmployeeNumber(entry).value_or(QString()).toLatin1() + block;
    }
    const struct
    {
        QString name;
        ExportFlag flag;
    } targets[2] = {{QStringLiteral("SNDTEPT0.kvq"), ExportFlag::FirstTemplatesSent},
                    {QStringLiteral("SNDTEPT1.kvq"), ExportFlag::SecondTemplatesSent}};
    for (int i = 0; i < 2; ++i) {
        if (records[i].isEmpty())
            continue;
        if (!writeFile(stagingFolder, targets[i].name, records[i],
                       QStringLiteral("Create file '") + targets[i].name + QStringLiteral("'err"), prompts))
            return false;
        result.flags |= targets[i].flag;
    }
    return true;
}

} // namespace

std::optional<QString> SixDigitEmployeeNumber(const QString &entry)
{
    const int number = decimalToInt(EntryNumberText(entry));
    if (number < 0 || number > 999999)
        return std::nullopt;
    return QString::asprintf("%06d", number);
}

bool EntryNumbersFit(const QStringList &entries, OperatorPrompts &prompts)
{
    for (const QString &entry : entries) {
        if (SixDigitEmployeeNumber(entry))
            continue;
        const QString name = EntryName(entry);
        prompts.showMessage(QStringLiteral("Employee %1%2: the terminal takes employee numbers from 0 to 999999 only; "
                                           "nothing was written.")
                                .arg(EntryNumberText(entry), name.isEmpty() ? QString() : QStringLiteral(" (") + name + u')'));
        return false;
    }
    return true;
}

ExportResult WriteExportFiles(const QString &stagingFolder, const ComposeSettings &s, OperatorPrompts &prompts)
{
    ExportResult result;
    const bool download = s.downloadFingerprintsFlag && !s.downloadList.isEmpty();
    const bool addEmployees = s.addEmployeesFlag && !s.addEmployeeList.isEmpty();
    const bool addTemplates = s.addFingerprintsFlag && !s.addTemplateList.isEmpty();
    // Checked before anything is written, so a refusal leaves no file behind.
    if ((download && !EntryNumbersFit(s.downloadList, prompts))
        || (addTemplates && !EntryNumbersFit(s.addTemplateList, prompts))) {
        result.mayGoOn = false;
        return result;
    }
    result.mayGoOn = (!download || writeTemplateRequests(stagingFolder, s.downloadList, result, prompts))
                     && (!addEmployees || writeEmployeeAdditions(stagingFolder, s.addEmployeeList, result, prompts))
                     && (!addTemplates || writeTemplateRecords(stagingFolder, s.addTemplateList, result, prompts));
    return result;
}
