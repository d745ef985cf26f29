/*
 * Formats messages by hand from a typed argument list, with no C formatting function involved.
 * formatTranslated compares the placeholder kinds of the translation and the built-in pattern,
 * picks one of the two and passes it to format, which walks it once and takes the arguments in
 * order.
 */
#include "MessageFormat.h"

#include <optional>

namespace MessageFormat {

namespace {

// The kinds of the placeholders in order ('d' or 's'), or nothing when the
// pattern holds a directive this formatter does not know.
std::optional<QString> placeholders(QStringView pattern)
{
    QString kinds;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'%')
            continue;
        if (i + 1 >= pattern.size())
            return std::nullopt;
        const QChar next = pattern[++i];
        if (next == u'd' || next == u's')
            kinds += next;
        else if (next != u'%')
            return std::nullopt;
    }
    return kinds;
}

} // namespace

QString format(QStringView pattern, const QList<MessageArg> &args)
{
    QString out;
    out.reserve(pattern.size() + 16);
    qsizetype nextArg = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A '%' at the very end is copied as text; the test also keeps pattern[i + 1] in range.
        if (c != u'%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const QChar kind = pattern[i + 1];
        if (kind == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        const MessageArg *arg = nextArg < args.size() ? &args[nextArg] : nullptr;
        if (kind == u'd' && arg && std::holds_alternative<int>(*arg)) {
            out += QString::number(std::get<int>(*arg));
        } else if (kind == u's' && arg && std::holds_alternative<QString>(*arg)) {
            out += std::get<QString>(*arg);
        } else {
            // Only the '%' goes out and no argument is used up; the next round copies the kind
            // letter as plain text.
            out += c;
            continue;
        }
        ++nextArg;
        ++i;
    }
    return out;
}

QString formatTranslated(QStringView translation, QStringView builtin, const QList<MessageArg> &args)
{
    const std::optional<QString> wanted = placeholders(builtin);
    // "%s: %d" gives "sd", so a translation with "%d %s" ("ds") is turned down.
    const bool usable = !translation.isEmpty() && placeholders(translation) == wanted;
    return format(usable ? translation : builtin, args);
}

} // namespace MessageFormat
