// Times the attendance window opening a month, offscreen: from the start
// until every employee's row is in the grid, then the next month (PgDown)
// likewise, and notes the window's longest event-loop stall meanwhile (a 5 ms
// timer notes how late each tick comes). The window's first frame (its first
// paint, the font's glyphs made) is told apart. Prints for each of the two
// months "seconds rows longest-stall-ms first-frame-ms" (0 for the second).
//
//   attendance_window_probe CONNECTION YYYY-MM
#include "AttendanceWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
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
    // A portable program folder of its own whose settings name the database.
    QTemporaryDir folder;
    QFile settings(folder.filePath(QStringLiteral("VOVavov.dat")));
    if (!settings.open(QIODevice::WriteOnly))
        return 1;
    settings.write("[SYSCONTROL]\r\nDBConnection=" + QByteArray(argv[1]) + "\r\n");
    settings.close();
    AttendanceEnvironment env;
    env.locations = ProgramLocations::beside(folder.path() + u'/');
    env.month = QDate::fromString(QString::fromLocal8Bit(argv[2]) + QStringLiteral("-01"), Qt::ISODate);

    constexpr int kTickMs = 5;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    qint64 firstFrame = -1;
    QTimer ticks;
    ticks.setInterval(kTickMs);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        if (firstFrame < 0)
            firstFrame = now - last - kTickMs;
        else
            longest = qMax(longest, now - last - kTickMs);
        last = now;
    });
    clock.start();
    AttendanceWindow window(std::move(env));
    window.show();
    if (!window.OnInitDialog())
        return 1;
    // The stalls counted are the event loop's, from its first turn on.
    last = clock.elapsed();
    ticks.start();
    int months = 0;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (window.isBusy())
            return;
        std::printf("%.2f %d %lld %lld\n", double(clock.elapsed()) / 1000., window.model()->rowCount(), longest,
                    qMax(firstFrame, qint64(0)));
        firstFrame = 0;
        if (++months == 2) {
            app.quit();
            return;
        }
        clock.restart();
        last = 0;
        longest = 0;
        window.OnNextMonth();
    });
    watch.start();
    return app.exec();
}
