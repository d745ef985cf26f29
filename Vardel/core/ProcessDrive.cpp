#include "ProcessDrive.h"

#include "TerminalSerial.h"
#include "text/LanguageFile.h"

#include <QFileInfo>

QString TerminalFolderPath(const QString &driveText, int n)
{
    return driveText + QStringLiteral("KVQ0") + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

DriveOutcome ProcessDrive(const QString &driveText, ImportContext &context, const QList<FolderImport> &imports)
{
    if (driveText.isEmpty())
        return DriveOutcome::NoDriveText;
    for (int n = 0; n < kTerminalFolders; ++n) {
        if (context.shouldStop())
            return DriveOutcome::Stopped;
        const QString folder = TerminalFolderPath(driveText, n);
        if (!QFileInfo(folder).isDir())
            continue;
        context.terminalFolder = folder;
        context.addLine(QString(55, u'*'));
        QString serial = ReadTerminalSerial(folder);
        if (serial.isEmpty())
            serial = context.language.message(Msg::Lad::UnknownSerial);
        context.addLine(context.language.message(Msg::Lad::TerminalData, {serial}));
        for (const FolderImport &import : imports) {
            if (context.shouldStop())
                return DriveOutcome::Stopped;
            import(context);
        }
    }
    return DriveOutcome::Done;
}
