#pragma once

#include <QByteArrayView>
#include <QString>

// Reads a value from an INI file with the rules of the Windows private-profile
// services that the settings and language files were written for: section and
// key names without regard to case, the first match wins, blanks around keys
// and values trimmed, one pair of surrounding quotes removed, the value cut to
// `limit` characters. The file is GBK text, or UTF-16 / UTF-8 with a byte-order
// mark. A missing file, section or key gives an empty text.
namespace Profile {

QString readString(const QString &filePath, QStringView section, QStringView key, int limit);
QString readStringFromBytes(QByteArrayView fileBytes, QStringView section, QStringView key, int limit);

} // namespace Profile
