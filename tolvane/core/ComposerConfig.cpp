#include "ComposerConfig.h"

#include "text/ProgramSettings.h"

namespace ComposerConfig {

QString defaultLoginPassword()
{
    return ProgramSettings(QStringLiteral("tolvane")).value(QStringLiteral("DefaultLoginPassword"), QStringLiteral("003817")).toString();
}

QString defaultAdminPassword()
{
    return ProgramSettings(QStringLiteral("tolvane")).value(QStringLiteral("DefaultAdminPassword"), QStringLiteral("03817")).toString();
}

} // namespace ComposerConfig
