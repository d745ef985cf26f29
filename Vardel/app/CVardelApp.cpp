#include "CVardelApp.h"

#include "CVardelDlg.h"
#include "text/ProgramFolder.h"
#include "text/ProgramSettings.h"

CVardelApp::CVardelApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(kSettingsOrganisation.toString());
    setApplicationName(QStringLiteral("Vardel"));
}

int CVardelApp::run()
{
    CVardelDlg dialog(VardelEnvironment::besideProgram(ProgramFolder()));
    if (dialog.OnInitDialog())
        dialog.exec();
    return 0;
}
