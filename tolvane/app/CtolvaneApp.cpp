/*
 * Sets the application's names and the Chinese Qt texts, then runs the composer dialog modally
 * until it closes.
 */
#include "CtolvaneApp.h"

#include "CtolvaneDlg.h"
#include "text/ProgramLocations.h"
#include "text/ProgramSettings.h"
#include "widgets/QtTranslations.h"

CtolvaneApp::CtolvaneApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(kSettingsOrganisation.toString());
    setApplicationName(QStringLiteral("tolvane"));
    UseChineseForQtTexts(this);
}

int CtolvaneApp::run()
{
    CtolvaneDlg dialog(ComposerEnvironment::at(ProgramLocations::current()));
    dialog.exec();
    // The exit code is the same however the dialog was closed.
    return 0;
}
