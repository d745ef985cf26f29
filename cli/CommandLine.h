#pragma once

#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The strict reading of a kvq command's arguments, the same for every
// command: an option that takes one value may be given once, a list option
// may be given again and its values add up, an argument that no option
// claims is refused, and the help names the program and the command, never
// the path kvq was started by.
class CommandLine
{
public:
    enum class Kind { Flag, Value, List };
    struct Option
    {
        QString name;
        QString description;
        Kind kind = Kind::Flag;
        QString valueName; // for Value and List
        // An empty value is a usage error: left empty it would stand for the
        // default (the settings' database) without a word.
        bool needsText = false;
    };

    // command: "compose"; epilogue: what the help says after the options
    // (the exit statuses). "-h" and "--help" are added.
    CommandLine(const QString &command, const QString &description, const QList<Option> &options,
                const QString &epilogue);

    // Parses as every command starts: a usage error or the help is printed
    // and its exit status returned; nothing when the command goes on.
    std::optional<int> parseOrFinish(const QStringList &arguments);

    // Runs the command's work; a UsageError or a Refusal it throws is
    // printed and gives its exit status.
    int run(const std::function<int()> &work) const;

    bool isSet(const QString &name) const;
    QString value(const QString &name) const;
    // A list option's values from every time it was given, each split at ","
    // with blanks trimmed and empty pieces dropped, in the order given.
    QStringList values(const QString &name) const;
    // A list option's values as given, each whole: for values, such as paths,
    // that may hold a comma.
    QStringList givenValues(const QString &name) const;

private:
    // False with the usage error's words.
    bool parse(const QStringList &arguments, QString *error);
    bool helpAsked() const;
    QString helpText() const;

    QString m_command;
    QString m_epilogue;
    QList<Option> m_options;
    QCommandLineParser m_parser;
};

// "kvq 1.0", for --version.
QString VersionText();

// What a command throws while it reads its options or works, printed as
// "kvq COMMAND: text" by CommandLine::run.
struct UsageError // the invocation is wrong: exit status 2
{
    QString text;
};
struct Refusal // the invocation is right but cannot be carried out: exit status 1
{
    QString text;
};

// The index of a one-value option's value among its choices, 0 (the first,
// the default) when it is not given; a UsageError names the choices.
int choice(const CommandLine &line, const QString &name, const QStringList &choices);
