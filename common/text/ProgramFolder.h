#pragma once

#include <QString>

// The folder of the running program with its trailing separator. The settings
// file, the language file, the database, the work folders and the template
// store live next to the program, whatever the current directory is.
QString ProgramFolder();
