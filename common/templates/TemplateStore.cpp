#include "TemplateStore.h"

#include <QFile>

QString TemplateStoreFolder(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("Template");
}

QString TemporaryTemplateFolder(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("TempTept");
}

QString TemplateFileName(const QString &numberText, int templateNumber)
{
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

bool canBeOpened(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

} // namespace

TemplatePresence FindStoredTemplates(const QString &storeFolder, const QString &numberText)
{
    return {canBeOpened(TemplateFilePath(storeFolder, numberText, 0)),
            canBeOpened(TemplateFilePath(storeFolder, numberText, 1))};
}

ExportRead ReadTemplateForExport(const QString &path, QByteArray *block)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ExportRead::CannotOpen;
    *block = file.read(kMaxExportTemplateSize);
    if (file.error() != QFileDevice::NoError)
        return ExportRead::CannotOpen;
    return block->size() >= kMaxExportTemplateSize ? ExportRead::TooLarge : ExportRead::Read;
}
