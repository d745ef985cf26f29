#pragma once

#include <QString>

// Rules for the texts that become lines of COMMAND.kvq, where every line is
// a command the terminal executes.

// The lines that carry a password; their value ends at the closing ")".
inline constexpr QStringView kLoginLinePrefix = u"(ID,password,";
inline constexpr QStringView kAdminPasswordLinePrefix = u"(ID,setpassword,";

// True when the text holds a CR or LF: in a one-line text it would start a
// command line of its own.
bool HasLineBreak(QStringView text);

// The text with every line break (CR LF, or CR or LF alone) as CR LF, the
// line end of the terminal's files.
QString WithCrLfBreaks(QStringView text);

// A command line as it may be shown: the values of the login and the
// administrator password lines masked, every other line as it is.
QString MaskedCommandLine(const QString &line);
