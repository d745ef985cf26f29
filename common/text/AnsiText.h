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

// A file an office program wrote: UTF-8 when the bytes are UTF-8 (a
// byte-order mark is dropped), else the ANSI code page.
QString decodeUtf8OrAnsi(QByteArrayView bytes);

} // namespace AnsiText
