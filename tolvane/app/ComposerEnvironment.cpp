#include "ComposerEnvironment.h"

#include "core/ComposerConfig.h"

#include <QDir>

ComposerEnvironment ComposerEnvironment::besideProgram(const QString &programFolder)
{
    ComposerEnvironment environment;
    environment.languageFile = programFolder + QStringLiteral("qetolvane.dat");
    environment.stagingFolder = programFolder + QStringLiteral("temp");
    environment.defaultLoginPassword = ComposerConfig::defaultLoginPassword();
    environment.defaultAdminPassword = ComposerConfig::defaultAdminPassword();
    QDir().mkpath(environment.stagingFolder);
    return environment;
}
