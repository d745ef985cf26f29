#include "CtolvaneApp.h"

#include "CtolvaneDlg.h"
#include "text/ProgramLocations.h"
#include "text/ProgramSettings.h"
#include "widgets/QtTranslations.h"

#include <QLocale>

CtolvaneApp::CtolvaneApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setOrganizationName(kSettingsOrganisation.toString());
    setApplicationName(QStringLiteral("tolvane"));
    LoadQtTranslations(this, QLocale());
}

int CtolvaneApp::run()
{
    CtolvaneDlg dialog(ComposerEnvironment::at(ProgramLocations::current()));
    dialog.exec();
    return 0;
}
