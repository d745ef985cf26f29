// Times the attendance window opening a month, offscreen: from the start
// until every employee's row is in the grid, then the next month (PgDown)
// likewise, and notes the window's longest event-loop stall meanwhile (a 5 ms
// timer notes how late each tick comes). The window's first frame (its first
// paint, the font's glyphs made) is told apart. Prints for each of the two
// months "seconds rows longest-stall-ms first-frame-ms" (0 for the second).
//
//   attendance_window_probe CONNECTION YYYY-MM
#include "ProbeProgramFolder.h"
#include "StallMeter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: attendance_window_probe CONNECTION YYYY-MM\n");
        return 2;
    }
    QTemporaryDir folder;
    std::optional<AttendanceEnvironment> env = probeEnvironment(folder, argv[1], argv[2]);
    if (!env)
        return 1;

    StallMeter stalls;
    QElapsedTimer clock;
    clock.start();
    AttendanceWindow window(std::move(*env));
    window.show();
    if (!window.OnInitDialog())
        return 1;
    // The stalls counted are the event loop's, from its first turn on.
    stalls.start(true);
    int months = 0;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (window.isBusy())
            return;
        std::printf("%.2f %d %lld %lld\n", double(clock.elapsed()) / 1000., window.model()->rowCount(),
                    stalls.longest(), months == 0 ? stalls.firstGap() : qint64(0));
        if (++months == 2) {
            app.quit();
            return;
        }
        clock.restart();
        stalls.restart();
        window.OnNextMonth();
    });
    watch.start();
    return app.exec();
}
