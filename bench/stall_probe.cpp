// Measures the importer dialog's longest event-loop stall during a run: the
// dialog (offscreen) processes a disk folder while a 5 ms timer notes how late
// each of its ticks comes. Prints the longest gap beyond the interval, in ms.
//
//   stall_probe PROGRAMFOLDER DISKFOLDER
#include "CVardelDlg.h"
#include "VardelDialogs.h"
#include "widgets/DialogTemplate.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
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

    constexpr int kTickMs = 5;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(kTickMs);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, now - last - kTickMs);
        last = now;
    });
    QTimer watch;
    watch.setInterval(100);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!dialog.isRunning())
            app.quit();
    });
    QTimer::singleShot(0, [&] {
        clock.start();
        ticks.start();
        control<QPushButton>(&dialog, VardelId::ProcessButton)->click();
        watch.start();
    });
    app.exec();
    std::printf("%lld\n", longest);
    return 0;
}
