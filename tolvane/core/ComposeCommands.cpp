/*
 * Checks the operator's settings, turns them into command lines and hands the finished files over.
 * ComposeCommands() drives the work in a fixed order: first checks, removal of old staging files,
 * setting lines, export files, COMMAND.kvq, then the move. The lines gather in one list whose
 * order is the order in the file, from the login line to saveinfo. The helpers share no state, and
 * whatever can stop the action either shows a message here or is given the prompts.
 */
#include "ComposeCommands.h"

#include "CommandText.h"
#include "ExportFiles.h"
#include "TickedItems.h"
#include "OperatorPrompts.h"
#include "disk/AtomicFile.h"
#include "disk/DiskEntry.h"
#include "disk/ExchangeFolder.h"
#include "text/AnsiText.h"
#include "text/DecimalText.h"
#include "text/LanguageFile.h"

#include <QFile>

namespace {

// Pads but never cuts: 42 becomes 000042, while a seven-digit number keeps all its digits.
QString sixDigits(int value)
{
    return QString::asprintf("%06d", value);
}

// Files of an earlier action; a missing file is fine, a missing folder is not.
struct StaleFile
{
    const char16_t *name;
    const char16_t *nameInMessage; // the message has always spelt YGID as YDID
};
constexpr StaleFile kStaleFiles[] = {
    {u"SNDTEPT0.kvq", u"SNDTEPT0.kvq"}, {u"SNDTEPT1.kvq", u"SNDTEPT1.kvq"}, {u"YGID.kvq", u"YDID.kvq"},
    {u"YGADD.kvq", u"YGADD.kvq"},       {u"COMMAND.kvq", u"COMMAND.kvq"},
};

// Stops at the first file that cannot be removed; those removed before it stay removed.
bool removeStaleFiles(const QString &stagingFolder, OperatorPrompts &prompts)
{
    // A link in the staging folder's place, planted in a shared data folder,
    // would have files deleted and written where it points.
    const bool folderExists = EntryKindOf(stagingFolder) == EntryKind::Folder;
    for (const StaleFile &stale : kStaleFiles) {
        const QString path = stagingFolder + u'/' + QString::fromUtf16(stale.name);
        // A link is removed itself, dangling or not.
        const bool removed = folderExists && (EntryKindOf(path) == EntryKind::Missing || QFile::remove(path));
        if (!removed) {
            prompts.showMessage(QStringLiteral("del file '") + QString::fromUtf16(stale.nameInMessage) + QStringLiteral("'err"));
            return false;
        }
    }
    return true;
}

// Five digits, the first of them 0, and not all zeros: 00001 to 09999.
bool isValidAdminPassword(const QString &text)
{
    return text.size() == 5 && isAllDigits(text) && text.startsWith(u'0') && decimalToInt(text) != 0;
}

// Gives the lines in a fixed order and leaves out a ticked setting whose index or range flag does
// not allow a line.
QStringList settingLines(const ComposeSettings &s)
{
    QStringList lines;
    if (s.accuracyFlag && s.accuracyIndex >= 0 && s.accuracyIndex <= 2)
        lines += QStringLiteral("(ID,setomjd,%1)").arg(s.accuracyIndex);
    // The offset of 128 keeps the number positive: -60 goes out as 68, 0 as 128 and 60 as 188.
    if (s.clockCorrectionFlag && !s.clockCorrectionOutOfRange)
        lines += QStringLiteral("(ID,setproof,%1)").arg(s.clockCorrection + 128);
    if (s.sleepTimeFlag && !s.sleepTimeOutOfRange)
        lines += QStringLiteral("(ID,setsleepclock,%1)").arg(s.sleepTime);
    // The index counts from 0 and the items from 1, so the default index 2 sends 3.
    if (s.doorDelayFlag)
        lines += QStringLiteral("(ID,setdoorclock,%1)").arg(s.doorDelayIndex + 1);
    // Index 0 means yes and sends 1, index 1 sends 0, and -1 adds no line.
    if (s.directOpeningFlag && s.directOpeningIndex == 0)
        lines += QStringLiteral("(ID,setkqopendoor,1)");
    if (s.directOpeningFlag && s.directOpeningIndex == 1)
        lines += QStringLiteral("(ID,setkqopendoor,0)");
    // One list element here may become several lines in the file, so the size of the list is not
    // the line count.
    if (s.noticeFlag)
        lines += QStringLiteral("(ID,setnote,") + WithCrLfBreaks(s.noticeText) + u')';
    if (s.recordsFlag && s.recordsIndex == 0)
        lines += QStringLiteral("(ID,kqnewdata)");
    if (s.recordsFlag && s.recordsIndex == 1)
        lines += QStringLiteral("(ID,kqdata)");
    if (s.deleteFlag) {
        // ComposeCommands() puts this list through EntryNumbersFit() before it calls
        // settingLines().
        for (const ChosenEntry &entry : s.deleteList)
            lines += QStringLiteral("(ID,ygdel,") + SixDigitEmployeeNumber(entry.number).value_or(QString()) + u')';
    }
    return lines;
}

// The lines the data files ask for, in the order the terminal expects them.
QStringList exportLines(ExportFlags flags)
{
    const struct
    {
        ExportFlag flag;
        const char16_t *line;
    } kLines[] = {
        {ExportFlag::EmployeesAdded, u"(ID,ygadd,1,1,1,1)"},
        {ExportFlag::FirstTemplatesSent, u"(ID,sendtemplet,0)"},
        {ExportFlag::SecondTemplatesSent, u"(ID,sendtemplet,1)"},
        {ExportFlag::FirstTemplatesAsked, u"(ID,gettemplet,0)"},
        {ExportFlag::SecondTemplatesAsked, u"(ID,gettemplet,1)"},
    };
    QStringList lines;
    // The table's order decides the order of the lines, so employees are added before their
    // templates are sent.
    for (const auto &[flag, line] : kLines) {
        if (flags.testFlag(flag))
            lines += QString::fromUtf16(line);
    }
    return lines;
}

// The last line gets its CR LF too, which lets the caller count lines by counting breaks.
QString commandFileText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

} // namespace

ComposeOutcome ComposeCommands(const ComposeSettings &s, const QString &stagingFolder, const LanguageFile &language,
                               OperatorPrompts &prompts, const QString &stagingShownAs, MoveReport *moveReport)
{
    if (const std::optional<QString> problem = ExchangeFolderProblem(s.driveText, language)) {
        prompts.showMessage(*problem);
        return ComposeOutcome::Stopped;
    }
    if (s.loginPassword.isEmpty()) {
        prompts.showMessage(language.message(Msg::Ucd::LoginPasswordEmpty));
        return ComposeOutcome::Stopped;
    }
    if (s.unitNameFlag && HasLineBreak(s.unitName)) {
        prompts.showMessage(language.message(Msg::Ucd::UnitNameLineBreak));
        return ComposeOutcome::Stopped;
    }
    // All refused items go into one message, one to a line, so the operator sees them together.
    if (const QStringList refused = RefusedItems(s, language); !refused.isEmpty()) {
        prompts.showMessage(language.message(Msg::Ucd::ItemsRefused, {refused.join(u'\n')}));
        return ComposeOutcome::Stopped;
    }
    QStringList lines{kLoginLinePrefix.toString() + sixDigits(decimalToInt(s.loginPassword)) + u')'};
    // From here on the earlier action's files are gone, even if a later step stops this one.
    if (!removeStaleFiles(stagingFolder, prompts))
        return ComposeOutcome::Stopped;

    if (s.unitNameFlag && !s.unitName.isEmpty())
        lines += QStringLiteral("(ID,setname,") + s.unitName + u')';
    if (s.adminPasswordFlag) {
        if (!isValidAdminPassword(s.adminPassword)) {
            prompts.showMessage(language.message(Msg::Ucd::AdminPasswordRange));
            return ComposeOutcome::Stopped;
        }
        // The password is checked with its leading 0 but sent as a plain number: 01234 goes out as
        // 1234.
        lines += kAdminPasswordLinePrefix.toString() + QString::number(decimalToInt(s.adminPassword)) + u')';
    }
    // Numbers of more than six digits would break the fixed-width fields.
    if (s.deleteFlag && !EntryNumbersFit(s.deleteList, prompts))
        return ComposeOutcome::Stopped;
    lines += settingLines(s);

    // Must run before the export lines are added, because its flags tell which data files those
    // lines may refer to.
    const ExportResult exported = WriteExportFiles(stagingFolder, s, language, prompts);
    if (!exported.mayGoOn)
        return ComposeOutcome::Stopped;
    if (s.downloadEmployeesFlag)
        lines += QStringLiteral("(ID,ygdata)");
    lines += exportLines(exported.flags);
    lines += QStringLiteral("(ID,saveinfo)");

    // The terminal counts lines, and a notice may span several.
    const QString text = commandFileText(lines);
    const int written = int(text.count(QStringLiteral("\r\n")));
    // The count includes the login and saveinfo lines: 199 lines pass, 200 are refused.
    if (written > kMaxCommandLines) {
        prompts.showMessage(language.message(Msg::Ucd::TooManyCommands, {written}));
        return ComposeOutcome::Stopped;
    }

    const QString commandFile = QStringLiteral("/COMMAND.kvq");
    if (!WriteFileAtomically(stagingFolder + commandFile, AnsiText::encode(text), nullptr)) {
        const QString shown = stagingShownAs.isEmpty() ? stagingFolder : stagingShownAs;
        prompts.showMessage(QStringLiteral("Crater file ") + shown + commandFile + QStringLiteral("\u3000err!"));
        return ComposeOutcome::Stopped;
    }

    const MoveReport moved = MoveToExchangeFolder(s.driveText, stagingFolder, language, prompts);
    // Copied before the result is judged, so the caller also gets the report of an incomplete
    // move.
    if (moveReport)
        *moveReport = moved;
    // An incomplete move outranks a left-out template: allSent matters only once every file has
    // arrived.
    if (!moved.complete())
        return ComposeOutcome::NotDelivered;
    return exported.allSent ? ComposeOutcome::Delivered : ComposeOutcome::PartlyDelivered;
}
