/*
 * Builds the names and paths of template files and opens them to test for presence or to read them
 * for sending. Both rest on OpenRegularFile, so a file counts as present only if it could be
 * opened that way.
 */
#include "TemplateStore.h"

#include "disk/DiskEntry.h"
#include "text/ProgramLocations.h"

QString TemplateStoreFolder(const QString &dataFolder)
{
    // No separator is added, so dataFolder must already end with one.
    return dataFolder + kTemplateStoreName.toString();
}

QString TemporaryTemplateFolder(const QString &dataFolder)
{
    return dataFolder + kTemplateStagingFolder.toString();
}

QString TemplateFileName(const QString &numberText, int templateNumber)
{
    // Only 1 gets the underscore; any other number yields the name of template 0.
    return numberText + (templateNumber == 1 ? QStringLiteral("_.fpt") : QStringLiteral(".fpt"));
}

QString TemplateFileName(int employeeNumber, int templateNumber)
{
    return TemplateFileName(QString::number(employeeNumber), templateNumber);
}

QString TemplateFilePath(const QString &folder, const QString &numberText, int templateNumber)
{
    return folder + u'/' + TemplateFileName(numberText, templateNumber);
}

namespace {

// Store files are opened only as the regular files they must be: a link
// planted in a shared store is never followed, a pipe never waited on.
bool canBeOpened(const QString &path)
{
    return OpenRegularFile(path).outcome == DiskFile::Opened;
}

} // namespace

TemplatePresence FindStoredTemplates(const QString &storeFolder, const QString &numberText)
{
    return {canBeOpened(TemplateFilePath(storeFolder, numberText, 0)),
            canBeOpened(TemplateFilePath(storeFolder, numberText, 1))};
}

// The block is left untouched when the file cannot be opened, but may hold partial bytes after a
// read error, so use it only on Read.
ExportRead ReadTemplateForExport(const QString &path, QByteArray *block)
{
    const DiskFile file = OpenRegularFile(path);
    if (file.outcome != DiskFile::Opened)
        return ExportRead::CannotOpen;
    *block = file.file->read(kMaxExportTemplateSize);
    if (file.file->error() != QFileDevice::NoError)
        return ExportRead::CannotOpen;
    // A file of 399 bytes is Read; one of exactly 400 is already TooLarge.
    return block->size() >= kMaxExportTemplateSize ? ExportRead::TooLarge : ExportRead::Read;
}
