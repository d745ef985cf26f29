#pragma once

#include "ProgramLocations.h"

struct DatabaseSetting;

// The files the programs keep and are set up by. An output written over one
// of them would destroy the office's records or settings, so every output of
// every command and window is checked against them before it is written.
struct OwnFiles
{
    QStringList files;   // each by itself: the database, its journals, the settings and language files, the import logs
    QStringList folders; // every file in them: the template store
};

// The running program's, with the database the setting leads to (a SQLite
// file; a server has none here).
OwnFiles ProgramOwnFiles(const ProgramLocations &locations, const DatabaseSetting &database);

// The own file that an output at path would be, by any name, link or hard
// link (compared as files: device and inode, never as path texts); empty
// when it is none of them, as a new file outside the folders is.
QString OwnFileAt(const QString &path, const OwnFiles &own);
