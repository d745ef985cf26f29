#pragma once

#include <QByteArray>
#include <QString>

// The template store: a plain folder of small binary files, one template
// block per employee and template number (0 the first, 1 the second). No
// index, no table; the programs share it only through the file system.

// "Template" and "TempTept" in the data folder, which keeps its trailing
// separator (ProgramLocations).
inline constexpr QStringView kTemplateStoreName = u"Template";
QString TemplateStoreFolder(const QString &dataFolder);
QString TemporaryTemplateFolder(const QString &dataFolder);

// "120.fpt" for template number 0, "7_.fpt" for number 1. The number text is
// the employee number as the database holds it, trailing white space removed.
QString TemplateFileName(const QString &numberText, int templateNumber);
QString TemplateFileName(int employeeNumber, int templateNumber);
QString TemplateFilePath(const QString &folder, const QString &numberText, int templateNumber);

// Which of an employee's two store files can be opened for reading. A file
// that cannot be opened counts as absent.
struct TemplatePresence
{
    bool first = false;
    bool second = false;
};
TemplatePresence FindStoredTemplates(const QString &storeFolder, const QString &numberText);

// The composer sends only store files shorter than this.
constexpr qsizetype kMaxExportTemplateSize = 400;

enum class ExportRead { Read, CannotOpen, TooLarge };
// Reads up to 400 bytes of a store file into block: fewer means the whole file
// was taken, 400 means it is too large to send.
ExportRead ReadTemplateForExport(const QString &path, QByteArray *block);
