// Measures the importer dialog's longest event-loop stall during a run: the
// dialog (offscreen) processes a disk folder while a 5 ms timer notes how late
// each of its ticks comes. Prints the longest gap beyond the interval, in ms.
//
//   stall_probe PROGRAMFOLDER DISKFOLDER
#include "CVardelDlg.h"
#include "StallMeter.h"
#include "VardelDialogs.h"
#include "widgets/DialogTemplate.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: stall_probe PROGRAMFOLDER DISKFOLDER\n");
        return 2;
    }
    CVardelDlg dialog(VardelEnvironment::besideProgram(QString::fromLocal8Bit(argv[1])));
    if (!dialog.OnInitDialog())
        return 1;
    dialog.show();
    control<QComboBox>(&dialog, VardelId::DriveCombo)->setEditText(QString::fromLocal8Bit(argv[2]));

    StallMeter stalls;
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!dialog.isRunning())
            app.quit();
    });
    QTimer::singleShot(0, [&] {
        stalls.start();
        control<QPushButton>(&dialog, VardelId::ProcessButton)->click();
        watch.start();
    });
    app.exec();
    std::printf("%lld\n", stalls.longest());
    return 0;
}
