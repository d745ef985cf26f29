/*
 * Turns the program's locations into the environment the main dialog runs with: paths, default
 * passwords and a factory for the employee chooser. The paths and the database setting are worked
 * out at once, but the chooser is created only when the dialog calls the factory.
 */
#include "ComposerEnvironment.h"

#include "CUpTemplate.h"
#include "CtolvaneDlg.h"
#include "core/ComposerConfig.h"
#include "database/AttendanceDatabase.h"
#include "templates/TemplateStore.h"
#include "text/ProgramLocations.h"

ComposerEnvironment ComposerEnvironment::at(const ProgramLocations &locations)
{
    ComposerEnvironment environment;
    environment.languageFile = locations.languageFile;
    // Nothing is put between the two parts, so the separator has to be in one of them.
    environment.stagingFolder = locations.dataFolder + kComposerWorkFolder.toString();
    environment.defaultLoginPassword = ComposerConfig::defaultLoginPassword();
    environment.defaultAdminPassword = ComposerConfig::defaultAdminPassword();
    CreateWorkFolder(locations.dataFolder, kComposerWorkFolder);
    const ChooserSources sources{ResolveDatabaseSetting(locations.settingsFile, locations.dataFolder),
                                 TemplateStoreFolder(locations.dataFolder), environment.languageFile};
    // The sources are captured by value because the factory is called after this function has
    // returned.
    environment.createSelection = [sources](CtolvaneDlg *owner) { return new CUpTemplate(owner, sources); };
    return environment;
}

ComposerEnvironment ComposerEnvironment::besideProgram(const QString &programFolder)
{
    return at(ProgramLocations::beside(programFolder));
}
