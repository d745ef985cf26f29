#include "CtolvaneApp.h"

#include "CtolvaneDlg.h"
#include "text/ProgramFolder.h"
#include "text/ProgramSettings.h"

CtolvaneApp::CtolvaneApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(kSettingsOrganisation.toString());
    setApplicationName(QStringLiteral("tolvane"));
}

int CtolvaneApp::run()
{
    CtolvaneDlg dialog(ComposerEnvironment::besideProgram(ProgramFolder()));
    dialog.exec();
    return 0;
}
