#include "disk/FolderMove.h"

#include "YesToAllPrompts.h"

#include <QCoreApplication>

// The composer's move of a staging folder into an exchange folder, as a
// program of its own that a test can kill: move_driver STAGING EXCHANGE.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 2;
    YesToAllPrompts prompts;
    return MoveFolderContents(arguments[1], arguments[2], prompts).complete() ? 0 : 1;
}
