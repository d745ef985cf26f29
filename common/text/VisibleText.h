#pragma once

#include <QString>

// Text from the disk on its way to a screen: control characters are shown as
// escapes ("\x1B", "\x00", "\u202E"), so an escape sequence cannot hide a
// line, a NUL cannot cut one short and a line break cannot forge another.
QString VisibleText(QStringView text);

// At most maxChars characters; a longer text is cut and ends in "...".
QString CutToLine(QStringView text, qsizetype maxChars);
