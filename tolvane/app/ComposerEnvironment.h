#pragma once

#include "disk/DriveList.h"
#include "widgets/DriveCombo.h"
#include "text/ProgramLocations.h"

#include <QString>

#include <functional>

class CtolvaneDlg;
class EmployeeSelection;
class OperatorPrompts;

// Everything the main dialog takes from outside: where its files are, the
// operator's defaults and the services a test replaces. The program fills it
// from its locations and the settings.
struct ComposerEnvironment
{
    QString languageFile;  // "qetolvane.dat"
    QString stagingFolder; // absolute: the dialog must not depend on the current directory
    QString defaultLoginPassword;
    QString defaultAdminPassword;
    MachineTables machine; // where the drive list comes from

    // Message boxes and the replace question; the dialog's own when null.
    OperatorPrompts *prompts = nullptr;

    // The browse button's folder chooser; a folder dialog when not set.
    FolderChooser chooseFolder;

    // Creates the employee selection dialog owned by the main dialog; without
    // it the select buttons have nothing to open.
    std::function<EmployeeSelection *(CtolvaneDlg *owner)> createSelection;

    // The program's files where the locations say, with the defaults from the
    // settings, and the chooser on the database and template store there. The
    // staging folder is created; should that fail, the first OK says so.
    static ComposerEnvironment at(const ProgramLocations &locations);
    // A portable program's: everything in programFolder (with its trailing separator).
    static ComposerEnvironment besideProgram(const QString &programFolder);
};
