#pragma once

#include <QByteArrayView>
#include <QString>

// Text from the disk on its way to a screen: control characters are shown as
// escapes ("\x1B", "\x00", "\u202E"), so an escape sequence cannot hide a
// line, a NUL cannot cut one short and a line break cannot forge another.
QString VisibleText(QStringView text);
// The same appended to SHOWN.
void AppendVisibleText(QString &shown, QStringView text);

// A file name's bytes on their way to a screen: UTF-8 where they are, any
// other byte as "\xE9", control characters as above. Names on a disk or a
// mount point need not be UTF-8.
QString VisibleFileName(QByteArrayView name);

// At most maxChars characters; a longer text is cut and ends in "...".
QString CutToLine(QStringView text, qsizetype maxChars);
