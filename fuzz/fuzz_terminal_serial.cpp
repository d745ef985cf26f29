#include "FuzzCheck.h"

#include "core/TerminalSerial.h"
#include "text/AnsiText.h"
#include "text/LanguageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

// The terminal's information file "SAVEINFO.LOG": any bytes, read from a
// terminal folder as the run reads it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists()
                                          ? QStringLiteral("/dev/shm/fuzz-serial-XXXXXX") : QString());
    FUZZ_CHECK(folder.isValid());
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QFile file(folder.filePath(QStringLiteral("SAVEINFO.LOG")));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes.data(), bytes.size()) == bytes.size());
    file.close();

    struct : EventSink, ProgressSink
    {
        void addEventLine(const EventLine &) override {}
        void setProgress(int) override {}
    } sinks;
    static const LanguageFile language(QStringLiteral("/nonexistent/qetolvane.dat"));
    ImportContext context(language, sinks, sinks);
    context.terminalFolder = folder.path();
    const QString serial = ReadTerminalSerial(context);
    // A whole field of the text (or the start of a long one), never a separator.
    FUZZ_CHECK(!serial.contains(u','));
    const QString shown = serial.endsWith(QStringLiteral("...")) ? serial.chopped(3) : serial;
    if (!serial.isEmpty())
        FUZZ_CHECK(AnsiText::decode(bytes).contains(QStringLiteral(",") + shown));
    return 0;
}
