/*
 * Turns the operator's drive text into the path of its KVQ folder and gates what is done there.
 * The checks build on each other: first the drive text, then the entry at the KVQ path. Moving
 * runs both, while creating runs only the first and leaves the rest to mkdir. Nothing is
 * remembered between calls, so the disk is looked at afresh each time.
 */
#include "ExchangeFolder.h"

#include "DiskEntry.h"
#include "DriveFolder.h"
#include "text/LanguageFile.h"

#include <QDir>

QString ExchangeFolderPath(const QString &driveText)
{
    // The name is appended without a separator, so the checked path has to end in "/".
    return CheckDriveFolder(driveText).path + QStringLiteral("KVQ");
}

std::optional<QString> DriveTextProblem(const QString &driveText, const LanguageFile &language)
{
    switch (CheckDriveFolder(driveText).problem) {
    case DriveFolder::None:
        return std::nullopt;
    case DriveFolder::Empty:
        return language.message(Msg::Ucd::ChooseDisk);
    case DriveFolder::Missing:
        return language.message(Msg::Ucd::DriveFolderMissing, {driveText});
    case DriveFolder::NotAFolder:
        return language.message(Msg::Ucd::DriveNotAFolder, {driveText});
    }
    return std::nullopt;
}

std::optional<QString> ExchangeFolderProblem(const QString &driveText, const LanguageFile &language)
{
    if (std::optional<QString> problem = DriveTextProblem(driveText, language))
        return problem;
    const QString folder = ExchangeFolderPath(driveText);
    const EntryKind kind = EntryKindOf(folder);
    // A missing folder is no problem here, because MoveFolderContents creates its target.
    if (kind == EntryKind::Missing || kind == EntryKind::Folder)
        return std::nullopt;
    return language.message(Msg::Ucd::ExchangeNotAFolder, {folder, EntryKindWord(kind)});
}

MoveReport MoveToExchangeFolder(const QString &driveText, const QString &stagingFolder,
                                const LanguageFile &language, OperatorPrompts &prompts)
{
    if (std::optional<QString> problem = ExchangeFolderProblem(driveText, language)) {
        prompts.showMessage(*problem);
        MoveReport report;
        // Listing the waiting files, hidden ones too, makes complete() false for them.
        report.leftBehind = QDir(stagingFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        return report;
    }
    return MoveFolderContents(stagingFolder, ExchangeFolderPath(driveText), prompts);
}

QString CreateExchangeFolder(const QString &driveText, const LanguageFile &language, OperatorPrompts &prompts)
{
    // A folder made where no disk is mounted would catch the files on the PC.
    if (std::optional<QString> problem = DriveTextProblem(driveText, language)) {
        prompts.showMessage(*problem);
        return {};
    }
    const QString folder = ExchangeFolderPath(driveText);
    // mkdir makes one level only and also fails when KVQ already exists, even as a folder.
    if (QDir().mkdir(folder))
        return folder;
    prompts.showMessage(QStringLiteral("创建文件夹错，如果 ") + driveText + QStringLiteral(" 下面有'KVQ'目录请移走"));
    return {};
}
