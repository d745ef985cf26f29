#pragma once

#include <QByteArrayView>
#include <QString>

// Writes the whole file under a temporary name and renames it into place, so a
// pulled disk or a full disk never leaves a half file under the final name.
bool WriteFileAtomically(const QString &path, QByteArrayView bytes, QString *error);
