#include "TemplateBlock.h"

using namespace TemplateBlock;

bool DecodeTemplateFrame(QByteArrayView stored, QByteArray *decoded)
{
    if (!decoded || stored.size() > kMaxStoredFrame)
        return false;
    decoded->clear();
    qsizetype i = 0;
    const qsizetype end = stored.size();
    const bool opened = end > 0 && stored[0] == kDelimiter;
    if (opened)
        ++i;
    if (opened && end == 1)
        return true;
    while (i < end) {
        const char c = stored[i];
        if (c == kDelimiter)
            return i == end - 1;
        // A pair is completed only inside the range: an escape byte at its end
        // stands alone and leaves the frame without its closing delimiter.
        const char next = i + 1 < end ? stored[i + 1] : 0;
        if (c == kEscape && next == kEscapedDelimiter) {
            decoded->append(kDelimiter);
            i += 2;
        } else if (c == kEscape && next == kEscapedEscape) {
            decoded->append(kEscape);
            i += 2;
        } else {
            decoded->append(c);
            ++i;
        }
    }
    return false;
}

namespace {

// The payload's unsigned byte sum, low 16 bits, must follow it high byte first.
bool carriesItsChecksum(const QByteArray &frame)
{
    const qsizetype count = frame.size();
    if (count < 2)
        return false;
    quint32 sum = 0;
    for (qsizetype i = 0; i < count - 2; ++i)
        sum += uchar(frame[i]);
    return uchar(frame[count - 2]) == ((sum >> 8) & 0xFF) && uchar(frame[count - 1]) == (sum & 0xFF);
}

bool decodesWithChecksum(QByteArrayView stored)
{
    QByteArray frame;
    return DecodeTemplateFrame(stored, &frame) && carriesItsChecksum(frame);
}

} // namespace

bool CheckTemplateBlock(QByteArrayView block)
{
    const qsizetype n = block.size();
    qsizetype j = 1;
    while (j < n - 3 && block[j] != kDelimiter)
        ++j;
    if (j + 1 > n)
        return false;
    return decodesWithChecksum(block.first(j + 1)) && decodesWithChecksum(block.sliced(j + 1));
}
