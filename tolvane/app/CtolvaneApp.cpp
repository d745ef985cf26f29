#include "CtolvaneApp.h"

#include "CtolvaneDlg.h"
#include "text/ProgramFolder.h"
#include "text/ProgramSettings.h"

#include <QDir>

CtolvaneApp::CtolvaneApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(kSettingsOrganisation.toString());
    setApplicationName(QStringLiteral("tolvane"));
}

int CtolvaneApp::run()
{
    ComposerEnvironment environment = ComposerEnvironment::besideProgram(ProgramFolder());
    // A failure here shows at OK, when clearing the folder fails with its message.
    QDir().mkpath(environment.stagingFolder);
    CtolvaneDlg dialog(std::move(environment));
    dialog.exec();
    return 0;
}
