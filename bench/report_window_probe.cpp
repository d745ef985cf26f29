// Times the report window's query of a range, offscreen, from the press of
// "查询" until every row is listed, and notes the window's longest
// event-loop stall meanwhile (a 5 ms timer notes how late each tick comes).
// Prints "seconds rows longest-stall-ms".
//
//   report_window_probe CONNECTION FROM TO
#include "ReportWindow.h"
#include "VardelDialogs.h"
#include "widgets/CSortListCtrl.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: report_window_probe CONNECTION FROM TO\n");
        return 2;
    }
    QTemporaryDir none;
    ReportWindowEnvironment env;
    env.connectionString = QString::fromLocal8Bit(argv[1]);
    env.languageFile = none.filePath(QStringLiteral("none.dat"));
    env.today = QDate::currentDate();
    ReportWindow window(std::move(env));
    window.show();
    const QDate from = QDate::fromString(QString::fromLocal8Bit(argv[2]), Qt::ISODate);
    const QDate to = QDate::fromString(QString::fromLocal8Bit(argv[3]), Qt::ISODate);

    constexpr int kTickMs = 5;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    qint64 took = 0;
    QTimer ticks;
    ticks.setInterval(kTickMs);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, now - last - kTickMs);
        last = now;
    });
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!window.isQuerying()) {
            took = clock.elapsed();
            app.quit();
        }
    });
    // Once the window has learnt the dates it holds, the query.
    QTimer start;
    start.setInterval(10);
    QObject::connect(&start, &QTimer::timeout, [&] {
        if (window.isQuerying())
            return;
        start.stop();
        control<QDateEdit>(&window, VardelId::FromDate)->setDate(from);
        control<QDateEdit>(&window, VardelId::ToDate)->setDate(to);
        clock.start();
        ticks.start();
        control<QPushButton>(&window, VardelId::ShowButton)->click();
        watch.start();
    });
    start.start();
    app.exec();
    std::printf("%.2f %d %lld\n", double(took) / 1000., control<CSortListCtrl>(&window, VardelId::ReportList)->rowCount(),
                longest);
    return 0;
}
