#include "FuzzCheck.h"

#include "text/MessageCatalog.h"
#include "text/MessageFormat.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// Arguments of the right kinds for a built-in pattern.
QList<MessageArg> argumentsFor(QStringView builtin)
{
    QList<MessageArg> args;
    for (qsizetype i = 0; i + 1 < builtin.size(); ++i) {
        if (builtin[i] != u'%')
            continue;
        if (builtin[i + 1] == u'd')
            args += 7;
        else if (builtin[i + 1] == u's')
            args += QStringLiteral("ARG");
        ++i;
    }
    return args;
}

} // namespace

// A translated message from the language file, formatted against every pattern
// the programs use: it may only ever be shown or replaced by the built-in text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString translation = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const MessageText &m : {Msg::Ucd::TooManyCommands, Msg::Ucd::AddEmployeesTip, Msg::Lad::CreateFileFailed,
                                 Msg::Lad::RecordCount, Msg::Lad::Renamed, Msg::Lad::WrongFormat,
                                 Msg::Lad::EmployeesImported, Msg::Lad::TerminalData}) {
        const QList<MessageArg> args = argumentsFor(m.builtin);
        const QString shown = MessageFormat::formatTranslated(translation, m.builtin, args);
        const QString builtin = MessageFormat::format(m.builtin, args);
        // Either the built-in text, or the translation with every argument used.
        FUZZ_CHECK(shown == builtin || MessageFormat::format(translation, args) == shown);
        // Wrong arguments never read past what was given.
        MessageFormat::format(translation, {});
        MessageFormat::format(translation, {QStringLiteral("x")});
    }
    return 0;
}
