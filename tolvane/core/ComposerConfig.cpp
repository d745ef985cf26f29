/*
 * Reads the default passwords from the user's settings and checks such values against the limits
 * of the dialog's edits. The two getters return the stored text unchecked, so a caller has to pass
 * it through CheckPasswordSetting() itself.
 */
#include "ComposerConfig.h"

#include "text/DecimalText.h"
#include "text/LanguageFile.h"
#include "text/ProgramSettings.h"

namespace ComposerConfig {

QString defaultLoginPassword()
{
    return ProgramSettings(QStringLiteral("tolvane")).value(kLoginPasswordKey.toString(), QStringLiteral("003817")).toString();
}

QString defaultAdminPassword()
{
    return ProgramSettings(QStringLiteral("tolvane")).value(kAdminPasswordKey.toString(), QStringLiteral("03817")).toString();
}

} // namespace ComposerConfig

bool FitsPasswordEdit(QStringView text, int maxDigits)
{
    // The length is an upper limit: with maxDigits 5, "123" fits and "123456" does not.
    return text.size() <= maxDigits && isAllDigits(text);
}

PasswordDefault CheckPasswordSetting(QStringView key, const QString &value, int maxDigits, const LanguageFile &language)
{
    if (FitsPasswordEdit(value, maxDigits))
        return {value, std::nullopt};
    return {QString(), language.message(Msg::Ucd::PasswordSettingRefused, {key.toString(), maxDigits})};
}
