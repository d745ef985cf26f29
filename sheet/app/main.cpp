#include "AttendanceWindow.h"

#include "text/ProgramSettings.h"
#include "widgets/QtTranslations.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setOrganizationName(kSettingsOrganisation.toString());
    app.setApplicationName(QStringLiteral("Attendance"));
    UseChineseForQtTexts(&app);
    AttendanceEnvironment environment;
    environment.locations = ProgramLocations::current();
    AttendanceWindow window(std::move(environment));
    if (!window.OnInitDialog())
        return 1;
    window.showInitially();
    return app.exec();
}
