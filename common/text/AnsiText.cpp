#include "AnsiText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace AnsiText {

namespace {
constexpr const char *kCodePage = "GBK";
}

QByteArray encode(QStringView text)
{
    QStringEncoder encoder(kCodePage);
    return encoder.encode(text);
}

QString decode(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

} // namespace AnsiText
