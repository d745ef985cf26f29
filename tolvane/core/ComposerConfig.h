#pragma once

#include <QString>

#include <optional>

class LanguageFile;

// The composer's own settings (per user, program name "tolvane").
namespace ComposerConfig {

inline constexpr QStringView kLoginPasswordKey = u"DefaultLoginPassword";
inline constexpr QStringView kAdminPasswordKey = u"DefaultAdminPassword";

QString defaultLoginPassword(); // "003817" unless set
QString defaultAdminPassword(); // "03817" unless set

} // namespace ComposerConfig

// The main dialog's password edits take digits only, this many at most.
constexpr int kLoginPasswordDigits = 6;
constexpr int kAdminPasswordDigits = 5;

bool FitsPasswordEdit(QStringView text, int maxDigits);

// A password setting feeds a command line, so it is taken only as the
// dialog's edit would take typed text.
struct PasswordDefault
{
    QString value;                  // empty when refused
    std::optional<QString> refusal; // names the setting, never its value
};
PasswordDefault CheckPasswordSetting(QStringView key, const QString &value, int maxDigits, const LanguageFile &language);
