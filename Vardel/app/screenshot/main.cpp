// vardel_screenshot PROGRAM_FOLDER DRIVE_TEXT OUTPUT.png [REPORT.png FROM TO]
// Shows the importer's main dialog as the program does (database and language
// file in PROGRAM_FOLDER), runs "处理" on DRIVE_TEXT and saves the dialog as it
// looks when the run has ended; then, when asked, the report window with the
// rows from FROM to TO (yyyy-MM-dd). Used by scripts/screenshots.sh.
#include "CVardelApp.h"
#include "CVardelDlg.h"
#include "ReportWindow.h"
#include "VardelDialogs.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

namespace {

bool saveReportWindow(const ProgramLocations &locations, const QDate &from, const QDate &to, const QString &image)
{
    ReportWindowEnvironment env;
    env.connectionString = ResolveConnectionString(locations.settingsFile, locations.dataFolder);
    env.languageFile = locations.languageFile;
    env.today = to;
    ReportWindow window(std::move(env));
    window.show();
    control<QDateEdit>(&window, VardelId::FromDate)->setDate(from);
    window.OnShow();
    return window.grab().save(image);
}

} // namespace

int main(int argc, char *argv[])
{
    CVardelApp app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 4 && args.size() != 7) {
        err << "usage: vardel_screenshot PROGRAM_FOLDER DRIVE_TEXT OUTPUT.png [REPORT.png FROM TO]\n";
        return 2;
    }
    const VardelEnvironment environment = VardelEnvironment::besideProgram(args.at(1));
    CVardelDlg dialog(environment);
    if (!dialog.OnInitDialog())
        return 1;
    dialog.show();
    control<QComboBox>(&dialog, VardelId::DriveCombo)->setEditText(args.at(2));
    auto *process = control<QPushButton>(&dialog, VardelId::ProcessButton);
    process->click();

    int status = 1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (dialog.isRunning())
            return;
        status = dialog.grab().save(args.at(3)) ? 0 : 1;
        if (status != 0)
            err << "vardel_screenshot: cannot write " << args.at(3) << '\n';
        else if (args.size() == 7
                 && !saveReportWindow(environment.locations, QDate::fromString(args.at(5), Qt::ISODate),
                                      QDate::fromString(args.at(6), Qt::ISODate), args.at(4))) {
            err << "vardel_screenshot: cannot write " << args.at(4) << '\n';
            status = 1;
        }
        app.quit();
    });
    poll.start(200);
    app.exec();
    return status;
}
