#include "FuzzCheck.h"
#include "FuzzInput.h"

#include "core/TemplateDownload.h"
#include "templates/TemplateBlock.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

// A filed block decodes to two frames whose checksums match their payloads.
void checkFiledBlock(QByteArrayView block)
{
    FUZZ_CHECK(CheckTemplateBlock(block));
    FUZZ_CHECK(block.size() >= 2 && block.front() == TemplateBlock::kDelimiter
               && block.back() == TemplateBlock::kDelimiter);
    const qsizetype frame1End = block.indexOf(TemplateBlock::kDelimiter, 1);
    FUZZ_CHECK(frame1End > 0);
    for (QByteArrayView stored : {block.first(frame1End + 1), block.sliced(frame1End + 1)}) {
        QByteArray decoded;
        FUZZ_CHECK(DecodeTemplateFrame(stored, &decoded));
        FUZZ_CHECK(decoded.size() >= 2);
        unsigned sum = 0;
        for (qsizetype i = 0; i + 2 < decoded.size(); ++i)
            sum += uchar(decoded[i]);
        FUZZ_CHECK(uchar(decoded[decoded.size() - 2]) == ((sum >> 8) & 0xFF));
        FUZZ_CHECK(uchar(decoded[decoded.size() - 1]) == (sum & 0xFF));
    }
}

} // namespace

// A template download file: any bytes. Also feeds the bytes to the block
// check and the frame decoding directly.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    const QByteArrayView bytes = input.bytes();
    // The check expects a block that starts and ends with a delimiter, as the
    // scan hands it; only then do its frames follow from the first delimiter.
    if (CheckTemplateBlock(bytes) && bytes.size() >= 2 && bytes.front() == TemplateBlock::kDelimiter
        && bytes.back() == TemplateBlock::kDelimiter)
        checkFiledBlock(bytes);
    QByteArray decoded;
    if (DecodeTemplateFrame(bytes, &decoded))
        FUZZ_CHECK(decoded.size() <= bytes.size());

    qint64 last = 0;
    TemplateScanEvents events;
    events.onBlock = [&](int, QByteArrayView block) {
        FUZZ_CHECK(bytes.indexOf(block) >= 0); // the bytes of the file, unchanged
        checkFiledBlock(block);
    };
    events.onUnfiled = [](int) {};
    events.onCutOff = [](int) {};
    events.onPosition = [&](qint64 position) {
        FUZZ_CHECK(position >= last && position <= bytes.size());
        last = position;
    };
    ScanTemplateDownload(&input, events);
    return 0;
}
