#pragma once

#include <QString>
#include <QStringList>

// The folder of the running program with its trailing separator.
QString ProgramFolder();

// Where the programs' files live. Every program and tool asks here.
//
// Portable: a program run from any folder but the one it was installed into
// (a build folder, a program folder copied anywhere) keeps everything beside
// itself, whatever the current directory is.
//
// Installed: a program run from the folder it was installed into never writes
// there. The settings file and the language file are each the user's
// ($XDG_CONFIG_HOME/kvq/) or else the system's ($XDG_CONFIG_DIRS, /etc/xdg/kvq/);
// the default database, the template store, the staging folders and the
// import lock lie in the user's data folder ($XDG_DATA_HOME/kvq/), created
// when missing for the user alone, with any missing folder above it.
//
// In both ways, the key DataFolder in section SYSCONTROL of the settings file
// names a shared data folder in place of that one: an absolute path, or one
// relative to the settings file's folder. It is never created: a share that
// is not mounted must not turn into an empty local folder.
//
// Whichever it is, the programs keep files there only while it is fit for
// that (disk/LocalFolder): theirs, root's or shared with their group, and
// not open to every user.
struct ProgramLocations
{
    bool installed = false;
    QString settingsFile; // VOVavov.dat
    QString languageFile; // qetolvane.dat
    QString dataFolder;   // with its trailing separator

    // Of a program in programFolder, installed when that is one of
    // installedFolders (links resolved).
    static ProgramLocations of(const QString &programFolder, const QStringList &installedFolders);
    // Everything beside a program folder (with its trailing separator), as a
    // portable program has it.
    static ProgramLocations beside(const QString &programFolder);
    // The running program's, against the folders the build installs it into.
    static ProgramLocations current();
};

// The work folders each program makes in its data folder at start, just
// before it reads the settings file. File names keep their case here, so the
// importer's template staging folder has the one spelling every later step uses.
inline constexpr QStringView kComposerWorkFolder = u"temp";
inline constexpr QStringView kTemplateStagingFolder = u"TempTept";
// Creates dataFolder + name, never the data folder itself (a shared one that
// is not mounted stays missing), and only in a data folder fit to keep files
// in (in a shared one writable by its group); an existing folder is no error
// and a failure or refusal is left to the step that needs the folder to say.
void CreateWorkFolder(const QString &dataFolder, QStringView name);
