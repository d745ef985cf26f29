#include "ComposerEnvironment.h"

#include "core/ComposerConfig.h"

ComposerEnvironment ComposerEnvironment::besideProgram(const QString &programFolder)
{
    ComposerEnvironment environment;
    environment.languageFile = programFolder + QStringLiteral("qetolvane.dat");
    environment.stagingFolder = programFolder + QStringLiteral("temp");
    environment.defaultLoginPassword = ComposerConfig::defaultLoginPassword();
    environment.defaultAdminPassword = ComposerConfig::defaultAdminPassword();
    return environment;
}
