#pragma once

#include "DiskEntry.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

// Writes the whole file under a temporary name beside it, syncs it and
// renames it into place, so a pulled disk or a full disk never leaves a half
// file under the final name. A link at the path is replaced, never written
// through.
bool WriteFileAtomically(const QString &path, QByteArrayView bytes, QString *error);

// The same with the content from fill (false with the reason) and the
// rename's mode: KeepExisting never replaces an entry that is at the path by
// the time the file is whole. The temporary file is gone unless Renamed.
using FileFiller = std::function<bool(QFile &file, QString *error)>;
RenameOutcome WriteWholeFile(const QString &path, RenameMode mode, const FileFiller &fill, QString *error);
