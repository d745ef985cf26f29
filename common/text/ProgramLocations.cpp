#include "ProgramLocations.h"

#include "FolderPath.h"
#include "ProfileReader.h"
#include "disk/LocalFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The folder the suite keeps in the XDG configuration and data folders.
const QString kSuiteFolder = QStringLiteral("kvq");

QString canonicalFolder(const QString &folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

bool isInstalledFolder(const QString &programFolder, const QStringList &installedFolders)
{
    const QString program = canonicalFolder(programFolder);
    for (const QString &installed : installedFolders) {
        if (!installed.isEmpty() && canonicalFolder(installed) == program)
            return true;
    }
    return false;
}

// The user's file if there is one, else the system's, else where the user's
// would be (reading a missing file gives empty values).
QString configFile(const QString &name)
{
    const QString relative = kSuiteFolder + u'/' + name;
    const QString found = QStandardPaths::locate(QStandardPaths::GenericConfigLocation, relative);
    return found.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + relative
        : found;
}

// The shared data folder the settings file names, or nothing.
QString namedDataFolder(const QString &settingsFile)
{
    const QString named = Profile::readString(settingsFile, u"SYSCONTROL", u"DataFolder", 4095);
    if (named.isEmpty())
        return QString();
    return WithTrailingSeparator(QDir::cleanPath(QFileInfo(settingsFile).dir().absoluteFilePath(named)));
}

// Makes the folder and each missing one above it for the user alone, as the
// XDG rules ask, whatever the umask: the data folder holds the employees'
// passwords. Should this fail, the first step that needs the folder says so.
void makePrivateFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    for (qsizetype slash = clean.indexOf(u'/', 1); ; slash = clean.indexOf(u'/', slash + 1)) {
        const QString path = slash < 0 ? clean : clean.left(slash);
        if (!QFileInfo::exists(path) && !QDir().mkdir(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            return;
        if (slash < 0)
            return;
    }
}

} // namespace

QString ProgramFolder()
{
    return WithTrailingSeparator(QCoreApplication::instance()
                             ? QCoreApplication::applicationDirPath()
                             : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2));
}

ProgramLocations ProgramLocations::beside(const QString &programFolder)
{
    ProgramLocations locations;
    locations.settingsFile = programFolder + QStringLiteral("VOVavov.dat");
    locations.languageFile = programFolder + QStringLiteral("qetolvane.dat");
    const QString named = namedDataFolder(locations.settingsFile);
    locations.dataFolder = named.isEmpty() ? programFolder : named;
    return locations;
}

ProgramLocations ProgramLocations::of(const QString &programFolder, const QStringList &installedFolders)
{
    if (!isInstalledFolder(programFolder, installedFolders))
        return beside(WithTrailingSeparator(programFolder));

    ProgramLocations locations;
    locations.installed = true;
    locations.settingsFile = configFile(QStringLiteral("VOVavov.dat"));
    locations.languageFile = configFile(QStringLiteral("qetolvane.dat"));
    locations.dataFolder = namedDataFolder(locations.settingsFile);
    if (locations.dataFolder.isEmpty()) {
        const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        locations.dataFolder = userData + u'/' + kSuiteFolder + u'/';
        makePrivateFolder(locations.dataFolder);
    }
    return locations;
}

ProgramLocations ProgramLocations::current()
{
    return of(ProgramFolder(), QStringLiteral(KVQ_INSTALLED_PROGRAM_FOLDERS).split(u':', Qt::SkipEmptyParts));
}

void CreateWorkFolder(const QString &dataFolder, QStringView name)
{
    QString problem;
    if (const auto folder = LocalFolder::open(dataFolder, LocalFolder::Trust::Kept, &problem))
        folder->subfolder(name.toString(), true, &problem);
}
