#include "ComposerEnvironment.h"

#include "CUpTemplate.h"
#include "CtolvaneDlg.h"
#include "core/ComposerConfig.h"
#include "database/AttendanceDatabase.h"
#include "templates/TemplateStore.h"

#include <QDir>

ComposerEnvironment ComposerEnvironment::besideProgram(const QString &programFolder)
{
    ComposerEnvironment environment;
    environment.languageFile = programFolder + QStringLiteral("qetolvane.dat");
    environment.stagingFolder = programFolder + QStringLiteral("temp");
    environment.defaultLoginPassword = ComposerConfig::defaultLoginPassword();
    environment.defaultAdminPassword = ComposerConfig::defaultAdminPassword();
    QDir().mkpath(environment.stagingFolder);
    const ChooserSources sources{ResolveDatabaseSetting(programFolder), TemplateStoreFolder(programFolder),
                                 environment.languageFile};
    environment.createSelection = [sources](CtolvaneDlg *owner) { return new CUpTemplate(owner, sources); };
    return environment;
}
