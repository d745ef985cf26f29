#pragma once

#include <QList>
#include <QString>

#include <variant>

// Arguments of a message: "%d" takes a number, "%s" a text.
using MessageArg = std::variant<int, QString>;

namespace MessageFormat {

// Formats a printf-style pattern that knows "%d", "%s" and "%%". Placeholders
// without an argument of their kind stay as they are written.
QString format(QStringView pattern, const QList<MessageArg> &args);

// The language file may replace a built-in pattern. A replacement whose
// placeholders differ in kind or order from the built-in's (or that uses any
// other directive) is unusable: the built-in text is formatted instead, so a
// translation can never read an argument that is not there.
QString formatTranslated(QStringView translation, QStringView builtin, const QList<MessageArg> &args);

} // namespace MessageFormat
