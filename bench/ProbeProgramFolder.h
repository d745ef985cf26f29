#pragma once

// The attendance probes' program: a portable program folder of its own whose
// settings name the database, and the month the window opens on.

#include "AttendanceWindow.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

// CONNECTION and MONTH (YYYY-MM) as given on the command line; nothing when
// the settings could not be written into FOLDER.
inline std::optional<AttendanceEnvironment> probeEnvironment(const QTemporaryDir &folder, const char *connection,
                                                             const char *month)
{
    QFile settings(folder.filePath(QStringLiteral("VOVavov.dat")));
    if (!settings.open(QIODevice::WriteOnly))
        return std::nullopt;
    settings.write("[SYSCONTROL]\r\nDBConnection=" + QByteArray(connection) + "\r\n");
    settings.close();
    AttendanceEnvironment env;
    env.locations = ProgramLocations::beside(folder.path() + u'/');
    env.month = QDate::fromString(QString::fromLocal8Bit(month) + QStringLiteral("-01"), Qt::ISODate);
    return env;
}
