#include "TemplateDownload.h"

#include "disk/StreamWindow.h"
#include "templates/TemplateBlock.h"
#include "text/DecimalText.h"

namespace {

constexpr QByteArrayView kHeader = "(cmd,gettemplet,start)";
constexpr qsizetype kBlockOffset = 24; // two bytes after the header, not examined
constexpr qsizetype kBracketWindow = 8;
constexpr qsizetype kEndWindow = 1000;

bool isDelimiterAt(QByteArrayView bytes, qsizetype i)
{
    return i >= 0 && i < bytes.size() && bytes[i] == TemplateBlock::kDelimiter;
}

} // namespace

int TemplateRecordEmployee(QByteArrayView bytes, qsizetype q)
{
    if (q + kBlockOffset >= bytes.size() || bytes.sliced(q, kHeader.size()) != kHeader
        || !isDelimiterAt(bytes, q + kBlockOffset))
        return -1;
    qsizetype open = -1;
    qsizetype close = -1;
    for (qsizetype d = 0; d <= kBracketWindow && d <= q; ++d) {
        if (bytes[q - d] == '[')
            open = d;
        else if (bytes[q - d] == ']')
            close = d;
    }
    if (open < 0 || close < 0 || open <= close)
        return -1;
    return decimalToInt(bytes.sliced(q - open + 1, open - close - 1));
}

void ScanTemplateDownload(QIODevice *device, const TemplateScanEvents &events)
{
    StreamWindow window(device);
    qint64 q = 0;
    qint64 floor = 0; // where the previous record's block ended
    for (;;) {
        events.onPosition(q);
        const qint64 header = window.find(kHeader, q);
        if (header < 0)
            break;
        // The record with the bytes that decide about it: the brackets before
        // the header and the 1000 bytes in which its block must end.
        const qint64 viewStart = qMax(floor, header - kBracketWindow);
        const QByteArrayView bytes = window.bytes(viewStart, header - viewStart + kBlockOffset + kEndWindow + 1);
        const qsizetype at = header - viewStart;
        const int employee = TemplateRecordEmployee(bytes, at);
        if (employee == -1) {
            q = header + 1;
            continue;
        }
        events.onPosition(header);
        const qsizetype blockStart = at + kBlockOffset;
        qsizetype i = 1;
        bool filed = false;
        bool failedCandidate = false;
        for (; i < kEndWindow && blockStart + i < bytes.size(); ++i) {
            const qsizetype end = blockStart + i;
            if (!isDelimiterAt(bytes, end) || isDelimiterAt(bytes, end - 1) || isDelimiterAt(bytes, end + 1))
                continue;
            const QByteArrayView block = bytes.sliced(blockStart, i + 1);
            if (CheckTemplateBlock(block)) {
                events.onBlock(employee, block);
                filed = true;
                break;
            }
            failedCandidate = true;
        }
        if (filed) {
            q = floor = viewStart + blockStart + i + 1;
            continue;
        }
        // A block that failed its check says so; one the file ended in
        // before any end of it could be tried was cut off.
        if (failedCandidate || i == kEndWindow)
            events.onUnfiled(employee);
        else
            events.onCutOff(employee);
        // A record that never passes: resume right after its header.
        q = floor = header + kHeader.size();
    }
    events.onPosition(window.size());
}
