#pragma once

#include "DatabaseValues.h"

#include <QStringList>

#include <optional>

// The built-in connection string for a data folder (with its trailing
// separator): Jet on Clockbook.mdb in it.
QString DefaultConnectionString(const QString &dataFolder);

// The string as it may be shown or logged: each password entry blotted out
// where it stands, whether or not the string leads anywhere.
QString MaskedConnectionString(const QString &connectionString);

// The connection string from the settings file VOVavov.dat (section
// SYSCONTROL, key DBConnection, at most 199 characters), or the built-in Jet
// string naming Clockbook.mdb in the data folder (ProgramLocations).
QString ResolveConnectionString(const QString &settingsFile, const QString &dataFolder);

// The operator's connection string (a command-line option) when given, else
// the settings as ResolveConnectionString reads them.
DatabaseSetting ResolveDatabaseSetting(const QString &settingsFile, const QString &dataFolder,
                                       const QString &givenConnection = QString());

// Maps the string's provider to a target, or an error naming what is wrong.
std::optional<DatabaseTarget> ResolveDatabaseTarget(const QString &connectionString, DatabaseError *error);
