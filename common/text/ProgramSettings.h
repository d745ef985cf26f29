#pragma once

#include <QSettings>

// The per-user settings of one program, under the settings key the original
// programs were generated with.
inline constexpr QStringView kSettingsOrganisation = u"应用程序向导生成的本地应用程序";

inline QSettings ProgramSettings(const QString &programName)
{
    return QSettings(kSettingsOrganisation.toString(), programName);
}

// The per-user settings both dialog programs share: the disk and the file
// dialogs' folder used last.
inline QSettings SharedSettings()
{
    return ProgramSettings(QStringLiteral("kvq"));
}
