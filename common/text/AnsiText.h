#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Every file exchanged with the terminal is 8-bit text in the ANSI code page
// of the target systems (GBK). This is the one place that converts it.
namespace AnsiText {

// Characters that GBK lacks become "?", as the Windows default character.
QByteArray encode(QStringView text);
QString decode(QByteArrayView bytes);

} // namespace AnsiText
