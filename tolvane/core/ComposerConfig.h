#pragma once

#include <QString>

// The composer's own settings (per user, program name "tolvane").
namespace ComposerConfig {

QString defaultLoginPassword(); // "003817" unless set
QString defaultAdminPassword(); // "03817" unless set

} // namespace ComposerConfig
