/*
 * Opens the terminal's log, decodes its first 4096 bytes and counts through the comma-separated
 * pieces to the second.
 */
#include "TerminalSerial.h"

#include "text/AnsiText.h"
#include "text/VisibleText.h"

#include <limits>

namespace {

constexpr qint64 kReadBytes = 4096;
constexpr qsizetype kShownSerial = 64;

} // namespace

QString ReadTerminalSerial(const ImportContext &context)
{
    // Any size will do: only the start is read.
    const std::optional<TerminalFile> file =
        context.openTerminalFile(QStringLiteral("SAVEINFO.LOG"), std::numeric_limits<qint64>::max());
    if (!file)
        return {};
    const QString text = AnsiText::decode(file->device()->read(kReadBytes));
    int field = 0;
    // Empty pieces are never counted, so "A,,B" and ",A,B" both give B as the second field.
    for (QStringView piece : QStringView(text).tokenize(u',', Qt::SkipEmptyParts)) {
        if (++field == 2)
            return CutToLine(piece, kShownSerial);
    }
    return {};
}
