// vardel_screenshot PROGRAM_FOLDER DRIVE_TEXT OUTPUT.png
// Shows the importer's main dialog as the program does (database and language
// file in PROGRAM_FOLDER), runs "处理" on DRIVE_TEXT and saves the dialog as it
// looks when the run has ended. Used by scripts/screenshots.sh.
#include "CVardelApp.h"
#include "CVardelDlg.h"
#include "VardelDialogs.h"

#include <QComboBox>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

int main(int argc, char *argv[])
{
    CVardelApp app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (args.size() != 4) {
        err << "usage: vardel_screenshot PROGRAM_FOLDER DRIVE_TEXT OUTPUT.png\n";
        return 2;
    }
    CVardelDlg dialog(VardelEnvironment::besideProgram(args.at(1)));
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
        app.quit();
    });
    poll.start(200);
    app.exec();
    return status;
}
