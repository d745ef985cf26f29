#pragma once

#include <QString>

// The terminal's serial number: the second comma-separated field of
// "SAVEINFO.LOG" in the terminal folder, exactly as it stands (runs of commas
// count as one separator). Empty when the file cannot be read or has fewer
// than two fields.
QString ReadTerminalSerial(const QString &terminalFolder);
