#include "CommandLine.h"

#include "Commands.h"
#include "ConsolePrompts.h"

#include "text/VisibleText.h"

#include <QCoreApplication>

namespace {

// The commands' tables hold their help in English, marked for translation
// where they are written; it is put into the locale's language here.
QString translated(const QString &source)
{
    return QCoreApplication::translate("kvq", source.toUtf8().constData());
}

} // namespace

CommandLine::CommandLine(const QString &command, const QString &description, const QList<Option> &options,
                         const QString &epilogue)
    : m_command(command)
    , m_epilogue(translated(epilogue))
    , m_options(options)
{
    m_parser.setApplicationDescription(translated(description));
    for (const Option &option : options)
        m_parser.addOption(QCommandLineOption(option.name, translated(option.description), option.valueName));
    m_parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                          QCoreApplication::translate("kvq", "Show this help.")));
}

bool CommandLine::parse(const QStringList &arguments, QString *error)
{
    if (!m_parser.parse(arguments)) {
        *error = m_parser.errorText();
        return false;
    }
    if (!m_parser.positionalArguments().isEmpty()) {
        *error = QCoreApplication::translate("kvq", "unexpected argument '%1'.").arg(m_parser.positionalArguments().constFirst());
        return false;
    }
    // The last of two values would win silently, and the operator meant both.
    for (const Option &option : std::as_const(m_options)) {
        if (option.kind == Kind::Value && m_parser.values(option.name).size() > 1) {
            *error = QCoreApplication::translate("kvq", "--%1 is given more than once; it takes one value.").arg(option.name);
            return false;
        }
        if (option.needsText && m_parser.values(option.name).contains(QString())) {
            *error = QCoreApplication::translate("kvq", "--%1 is given an empty %2.").arg(option.name, option.valueName);
            return false;
        }
    }
    return true;
}

bool CommandLine::helpAsked() const
{
    return m_parser.isSet(QStringLiteral("help"));
}

QString CommandLine::helpText() const
{
    // Qt's first line names the program by the path it was started by.
    const QString options = m_parser.helpText().section(u'\n', 1);
    return QCoreApplication::translate("kvq", "Usage: kvq %1 [options]\n").arg(m_command) + options + u'\n' + m_epilogue;
}

bool CommandLine::isSet(const QString &name) const
{
    return m_parser.isSet(name);
}

QString CommandLine::value(const QString &name) const
{
    return m_parser.value(name);
}

QStringList CommandLine::values(const QString &name) const
{
    QStringList pieces;
    for (const QString &given : m_parser.values(name)) {
        for (const QString &piece : given.split(u',')) {
            if (!piece.trimmed().isEmpty())
                pieces += piece.trimmed();
        }
    }
    return pieces;
}

QStringList CommandLine::givenValues(const QString &name) const
{
    return m_parser.values(name);
}

QString VersionText()
{
    return QStringLiteral("kvq " KVQ_VERSION);
}

std::optional<int> CommandLine::parseOrFinish(const QStringList &arguments)
{
    QString error;
    if (!parse(arguments, &error)) {
        printError(QStringLiteral("kvq %1: %2").arg(m_command, error));
        return ExitUsage;
    }
    if (helpAsked()) {
        printOut(helpText());
        return ExitSuccess;
    }
    return std::nullopt;
}

int CommandLine::run(const std::function<int()> &work) const
{
    try {
        return work();
    } catch (const UsageError &usage) {
        printError(QStringLiteral("kvq %1: %2").arg(m_command, usage.text));
        return ExitUsage;
    } catch (const Refusal &refusal) {
        printError(QStringLiteral("kvq %1: %2").arg(m_command, refusal.text));
        return ExitReported;
    }
}

int choice(const CommandLine &line, const QString &name, const QStringList &choices)
{
    if (!line.isSet(name))
        return 0;
    const int index = choices.indexOf(line.value(name));
    if (index < 0)
        throw UsageError{QCoreApplication::translate("kvq", "--%1 must be one of %2, not '%3'.")
                             .arg(name, choices.join(u", "), VisibleText(line.value(name)))};
    return index;
}
