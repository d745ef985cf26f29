/*
 * Turns the ticked employee and template lists into data files in a staging folder.
 * WriteExportFiles checks the ticked lists first, then runs one writer per list, and each writer
 * builds its content in memory before passing it to writeFile. The writers share one ExportResult:
 * a flag is set only once its file has been written, and a false return keeps the later writers
 * from running. The record writers rely on the earlier number check when they format employee
 * numbers.
 */
#include "ExportFiles.h"

#include "CommandText.h"
#include "OperatorPrompts.h"
#include "disk/AtomicFile.h"
#include "templates/TemplateStore.h"
#include "text/AnsiText.h"
#include "text/DecimalText.h"
#include "text/LanguageFile.h"
#include "text/VisibleText.h"

#include <QFileInfo>

namespace {

// "7 (张三)", readable whatever the database holds.
QString employeeShown(const ChosenEntry &entry)
{
    // An entry without a name is shown as its number alone, with no empty brackets.
    return VisibleText(entry.number) + (entry.name.isEmpty() ? QString() : QStringLiteral(" (") + VisibleText(entry.name) + u')');
}

bool writeFile(const QString &stagingFolder, const QString &name, const QByteArray &bytes, const QString &message,
               OperatorPrompts &prompts)
{
    // The operator is told here, so a caller that gets false only has to pass it on.
    if (WriteFileAtomically(stagingFolder + u'/' + name, bytes, nullptr))
        return true;
    prompts.showMessage(message);
    return false;
}

bool writeTemplateRequests(const QString &stagingFolder, const QList<ChosenEntry> &downloadList, ExportResult &result,
                           OperatorPrompts &prompts)
{
    QByteArray numbers;
    // Numbers are joined without a separator, so 7 and 123 become 000007000123 and only the fixed
    // width keeps them apart. The empty fallback is not reached once EntryNumbersFit has passed
    // the list; without that check a bad number would drop out of the file silently.
    for (const ChosenEntry &entry : downloadList)
        numbers += SixDigitEmployeeNumber(entry.number).value_or(QString()).toLatin1();
    // The message has always spelt YGID as YDID.
    if (!writeFile(stagingFolder, QStringLiteral("YGID.kvq"), numbers, QStringLiteral("Create file 'YDID.kvq'err"), prompts))
        return false;
    // One file serves both requests, so the two flags are raised together.
    result.flags |= ExportFlag::FirstTemplatesAsked | ExportFlag::SecondTemplatesAsked;
    return true;
}

// Each employee is one line of YGADD.kvq: a line break in a field would give
// the terminal a line of someone else's making.
bool employeesFitLines(const QList<ChosenEntry> &entries, const LanguageFile &language, OperatorPrompts &prompts)
{
    for (const ChosenEntry &entry : entries) {
        if (HasLineBreak(entry.name) || HasLineBreak(entry.password)) {
            prompts.showMessage(language.message(Msg::Ucd::EmployeeLineBreak, {employeeShown(entry)}));
            return false;
        }
    }
    return true;
}

bool writeEmployeeAdditions(const QString &stagingFolder, const QList<ChosenEntry> &addEmployeeList,
                            ExportResult &result, OperatorPrompts &prompts)
{
    // The terminal reads the fields as they stand: nothing is escaped.
    QString text;
    for (const ChosenEntry &entry : addEmployeeList)
        text += QStringLiteral("(ID,ygadd,") + EntryText(entry, EntryMode::Employee) + QStringLiteral(")\r\n");
    if (!writeFile(stagingFolder, QStringLiteral("YGADD.kvq"), AnsiText::encode(text),
                   QStringLiteral("Create file 'YGADD.kvq'err"), prompts))
        return false;
    result.flags |= ExportFlag::EmployeesAdded;
    return true;
}

// Decided by the file name alone: an underscore in the folder above it says nothing.
bool isSecondTemplate(const QString &path)
{
    // So "a_b/7.dat" counts as a first template and "a/7_1.dat" as a second one.
    return QFileInfo(path).fileName().contains(u'_');
}

bool writeTemplateRecords(const QString &stagingFolder, const QList<ChosenEntry> &addTemplateList,
                          ExportResult &result, OperatorPrompts &prompts)
{
    // Index 0 collects first templates and index 1 second templates, the same order as the targets
    // table below.
    QByteArray records[2];
    for (const ChosenEntry &entry : addTemplateList) {
        const QString &path = entry.templatePath;
        QByteArray block;
        // In the two failure cases, continue moves on to the next entry of the loop; only a
        // successful read breaks out of the switch and reaches the append. A skipped template
        // clears allSent but does not make this function fail.
        switch (ReadTemplateForExport(path, &block)) {
        case ExportRead::CannotOpen:
            prompts.showMessage(QStringLiteral("file '") + path + QStringLiteral("'open err"));
            result.allSent = false;
            continue;
        case ExportRead::TooLarge:
            prompts.showMessage(QStringLiteral("Template file '") + path + QStringLiteral("'err"));
            result.allSent = false;
            continue;
        case ExportRead::Read:
            break;
        }
        // A record is the six digits followed directly by the template block, so a number of
        // another width would shift everything after it.
        records[isSecondTemplate(path) ? 1 : 0] += SixDigitEmployeeNumber(entry.number).value_or(QString()).toLatin1() + block;
    }
    const struct
    {
        QString name;
        ExportFlag flag;
    } targets[2] = {{QStringLiteral("SNDTEPT0.kvq"), ExportFlag::FirstTemplatesSent},
                    {QStringLiteral("SNDTEPT1.kvq"), ExportFlag::SecondTemplatesSent}};
    for (int i = 0; i < 2; ++i) {
        // With no template of this kind read, the file is not written and its flag stays clear, so
        // no command line is asked for it.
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

std::optional<QString> SixDigitEmployeeNumber(const QString &numberText)
{
    // Anything but digits would be read as another employee (no digits as 0).
    if (numberText.isEmpty() || !isAllDigits(numberText))
        return std::nullopt;
    // Leading zeros do not matter: "0007" becomes 7 and comes out as "000007", while "1000000" is
    // refused because %06d would print seven digits.
    const int number = decimalToInt(numberText);
    if (number > 999999)
        return std::nullopt;
    return QString::asprintf("%06d", number);
}

// Stops at the first misfit, so the operator gets one message however many numbers are wrong.
bool EntryNumbersFit(const QList<ChosenEntry> &entries, OperatorPrompts &prompts)
{
    for (const ChosenEntry &entry : entries) {
        if (SixDigitEmployeeNumber(entry.number))
            continue;
        prompts.showMessage(QStringLiteral("Employee %1: the terminal takes employee numbers from 0 to 999999 only; "
                                           "nothing was written.")
                                .arg(employeeShown(entry)));
        return false;
    }
    return true;
}

ExportResult WriteExportFiles(const QString &stagingFolder, const ComposeSettings &s, const LanguageFile &language,
                              OperatorPrompts &prompts)
{
    ExportResult result;
    // A ticked but empty list counts as not ticked here: it is neither checked nor written, and it
    // does not stop the export.
    const bool download = s.downloadFingerprintsFlag && !s.downloadList.isEmpty();
    const bool addEmployees = s.addEmployeesFlag && !s.addEmployeeList.isEmpty();
    const bool addTemplates = s.addFingerprintsFlag && !s.addTemplateList.isEmpty();
    // Checked before anything is written, so a refusal leaves no file behind.
    if ((download && !EntryNumbersFit(s.downloadList, prompts))
        || (addEmployees && !employeesFitLines(s.addEmployeeList, language, prompts))
        || (addTemplates && !EntryNumbersFit(s.addTemplateList, prompts))) {
        result.mayGoOn = false;
        return result;
    }
    // An unticked list counts as success, and the first writer to fail keeps the later ones from
    // running. Files written before the failure stay in the staging folder with their flags set,
    // so mayGoOn has to be looked at before the flags.
    result.mayGoOn = (!download || writeTemplateRequests(stagingFolder, s.downloadList, result, prompts))
                     && (!addEmployees || writeEmployeeAdditions(stagingFolder, s.addEmployeeList, result, prompts))
                     && (!addTemplates || writeTemplateRecords(stagingFolder, s.addTemplateList, result, prompts));
    return result;
}
