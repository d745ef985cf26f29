#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A fingerprint template as the terminal delivers it: two SLIP-framed frames,
// each a payload followed by its 16-bit checksum (high byte first). Both
// programs store and forward it unchanged; the payload stays opaque.
namespace TemplateBlock {

constexpr char kDelimiter = char(0xC0);
constexpr char kEscape = char(0xDB);
constexpr char kEscapedDelimiter = char(0xDC);
constexpr char kEscapedEscape = char(0xDD);

// A frame in stored form, its delimiters counted, is never longer than this.
constexpr qsizetype kMaxStoredFrame = 400;

} // namespace TemplateBlock

// Decodes one stored frame: an optional opening delimiter, the escaped bytes,
// and the closing delimiter as the very last byte of the range. A range of
// the opening delimiter alone decodes to nothing. Fails on a range longer
// than 400 bytes, a delimiter before the last byte or a missing closing one.
bool DecodeTemplateFrame(QByteArrayView stored, QByteArray *decoded);

// True when the bytes form a block whose two frames decode and carry correct
// checksums. Frame 1 ends at the first delimiter after the opening one; the
// opening delimiter of frame 2 is optional.
bool CheckTemplateBlock(QByteArrayView block);
