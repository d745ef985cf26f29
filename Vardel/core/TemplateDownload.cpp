#include "TemplateDownload.h"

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

void ScanTemplateDownload(QByteArrayView bytes, const TemplateScanEvents &events)
{
    qsizetype q = 0;
    while (q < bytes.size()) {
        events.onPosition(q);
        const qsizetype header = bytes.indexOf(kHeader, q);
        if (header < 0)
            break;
        const int employee = TemplateRecordEmployee(bytes, header);
        if (employee == -1) {
            q = header + 1;
            continue;
        }
        events.onPosition(header);
        const qsizetype blockStart = header + kBlockOffset;
        // A record that never passes: resume right after its header.
        q = header + kHeader.size();
        for (qsizetype i = 1; i < kEndWindow && blockStart + i < bytes.size(); ++i) {
            const qsizetype at = blockStart + i;
            if (!isDelimiterAt(bytes, at) || isDelimiterAt(bytes, at - 1) || isDelimiterAt(bytes, at + 1))
                continue;
            const QByteArrayView block = bytes.sliced(blockStart, i + 1);
            if (CheckTemplateBlock(block)) {
                events.onBlock(employee, block);
                q = at + 1;
                break;
            }
            events.onFailedCandidate(employee);
        }
    }
    events.onPosition(bytes.size());
}
