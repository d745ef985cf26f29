#pragma once

#include "AtomicFile.h"

// A file the operator named for an output (a sheet, a report, rules, a PDF).
// A regular file or nothing at the name gets the output whole, as
// WriteWholeFile writes it, and a link there is replaced, never written
// through. Anything else that is there (a pipe, a terminal, /dev/null,
// /dev/stdout) is written into as it is, never replaced by a file: a pipe
// with no reader is an error at once rather than a wait for ever, and what
// went into a pipe before a failure cannot be taken back (the failure is
// said). False with the reason.
bool WriteOutputFile(const QString &path, const FileFiller &fill, QString *error);

// The same with the bytes given.
bool WriteOutputBytes(const QString &path, QByteArrayView bytes, QString *error);
