#include "disk/FolderMove.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Replaces whatever is there, as an operator answering "yes to all".
class YesToAll : public OperatorPrompts
{
public:
    void showMessage(const QString &text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    ReplaceAnswer confirmReplace(const QString &) override { return ReplaceAnswer::YesToAll; }
};

} // namespace

// The composer's move of a staging folder into an exchange folder, as a
// program of its own that a test can kill: move_driver STAGING EXCHANGE.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 2;
    YesToAll prompts;
    return MoveFolderContents(arguments[1], arguments[2], prompts).complete() ? 0 : 1;
}
