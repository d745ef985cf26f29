/*
 * Sets up the names and Qt's Chinese texts, then shows the main dialog modally only when its
 * initialisation succeeds; the exit code is 0 in both cases.
 */
#include "CVardelApp.h"

#include "CVardelDlg.h"
#include "text/ProgramLocations.h"
#include "text/ProgramSettings.h"
#include "widgets/QtTranslations.h"

CVardelApp::CVardelApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(kSettingsOrganisation.toString());
    setApplicationName(QStringLiteral("Vardel"));
    UseChineseForQtTexts(this);
}

int CVardelApp::run()
{
    VardelEnvironment environment;
    environment.locations = ProgramLocations::current();
    CVardelDlg dialog(std::move(environment));
    if (dialog.OnInitDialog())
        dialog.exec();
    return 0;
}
