#include "ExchangeFolder.h"

#include "text/LanguageFile.h"

#include <QDir>

QString ExchangeFolderPath(const QString &driveText)
{
    return driveText + QStringLiteral("KVQ");
}

MoveReport MoveToExchangeFolder(const QString &driveText, const QString &stagingFolder,
                                const LanguageFile &language, OperatorPrompts &prompts)
{
    if (driveText.isEmpty()) {
        prompts.showMessage(language.message(Msg::Ucd::ChooseDisk));
        MoveReport report;
        report.leftBehind = QDir(stagingFolder).entryList(QDir::Files);
        return report;
    }
    return MoveFolderContents(stagingFolder, ExchangeFolderPath(driveText), prompts);
}

QString CreateExchangeFolder(const QString &driveText, const LanguageFile &language, OperatorPrompts &prompts)
{
    // Without a drive the folder would land in the current directory.
    if (driveText.isEmpty()) {
        prompts.showMessage(language.message(Msg::Ucd::ChooseDisk));
        return {};
    }
    const QString folder = ExchangeFolderPath(driveText);
    if (QDir().mkdir(folder))
        return folder;
    prompts.showMessage(QStringLiteral("创建文件夹错，如果 ") + driveText + QStringLiteral(" 下面有'KVQ'目录请移走"));
    return {};
}
