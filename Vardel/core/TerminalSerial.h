#pragma once

#include "ImportContext.h"

#include <QString>

// The terminal's serial number: the second comma-separated field of
// "SAVEINFO.LOG" in the current terminal folder, exactly as it stands (runs of
// commas count as one separator), cut to fit a line. Empty when the file
// cannot be read or has fewer than two fields. Only the start of the file is
// read: the serial stands near its beginning, whatever follows.
QString ReadTerminalSerial(const ImportContext &context);
