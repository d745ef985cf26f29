// Times the roster view (排班) of the attendance window, offscreen. First
// the clerk opens it at once (Ctrl+R as the window starts): the seconds
// until it holds every employee's row, and the window's longest event-loop
// stall meanwhile (a 5 ms timer notes how late each tick comes). Then, on
// the month computed, it is closed and opened again: the milliseconds until
// it is built and painted, the longest stall in the half second after, and
// the slowest paint of a page while it is scrolled from the first row to the
// last. Last every day of every employee is filled from the rotation (按轮班
// 填充): the milliseconds until the batch is stored (on a thread of its
// own), the seconds until the month is computed again after it and the
// window's longest stall from the gesture on. Prints "seconds rows longest-stall-ms", then
// "open-ms stall-ms slowest-page-ms pages", then "fill-ms seconds stall-ms rows".
//
//   roster_view_probe CONNECTION YYYY-MM
#include "ProbeProgramFolder.h"
#include "RosterGrid.h"
#include "RosterModel.h"
#include "RosterView.h"
#include "StallMeter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: roster_view_probe CONNECTION YYYY-MM\n");
        return 2;
    }
    QTemporaryDir folder;
    std::optional<AttendanceEnvironment> env = probeEnvironment(folder, argv[1], argv[2]);
    if (!env)
        return 1;

    StallMeter stalls;
    QElapsedTimer clock;
    AttendanceWindow window(std::move(*env));
    window.show();
    if (!window.OnInitDialog())
        return 1;
    clock.start();
    window.OnRoster();
    // Its first frame is part of opening; the stalls counted are the loop's after it.
    window.rosterView()->grid()->viewport()->repaint();
    stalls.start();

    enum { Filling, Reopened, Filled } phase = Filling;
    qint64 openMs = 0;
    qint64 fillMs = 0;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        RosterView *view = window.rosterView();
        if (phase == Filling) {
            if (window.isBusy())
                return;
            std::printf("%.2f %d %lld\n", double(clock.elapsed()) / 1000., view->model()->rowCount(), stalls.longest());
            view->close();
            QApplication::processEvents(); // the view closed and deleted
            clock.restart();
            window.OnRoster();
            window.rosterView()->grid()->viewport()->repaint();
            openMs = clock.elapsed();
            stalls.restart();
            phase = Reopened;
            return;
        }
        if (phase == Reopened && clock.elapsed() > openMs + 500) {
            const qint64 stall = stalls.longest();
            // Page after page to the last row, each painted at once.
            RosterGrid *grid = view->grid();
            QScrollBar *bar = grid->verticalScrollBar();
            qint64 slowest = 0;
            int pages = 0;
            QElapsedTimer page;
            for (bar->setValue(0);; bar->setValue(bar->value() + bar->pageStep())) {
                page.start();
                grid->viewport()->repaint();
                slowest = qMax(slowest, page.elapsed());
                ++pages;
                if (bar->value() >= bar->maximum())
                    break;
            }
            std::printf("%lld %lld %lld %d\n", openMs, stall, slowest, pages);
            // Every day of every employee filled from the rotation: one batch, then the month again.
            grid->selectAll();
            view->chooseRotation(QStringLiteral("四班三倒"), QDate(2024, 1, 3));
            clock.restart();
            stalls.restart();
            view->OnFill();
            phase = Filled;
            return;
        }
        if (phase == Filled && fillMs == 0 && !view->isStoring())
            fillMs = clock.elapsed();
        if (phase == Filled && fillMs > 0 && !window.isBusy()) {
            std::printf("%lld %.2f %lld %d\n", fillMs, double(clock.elapsed()) / 1000., stalls.longest(),
                        window.model()->rowCount());
            app.quit();
        }
    });
    watch.start();
    return app.exec();
}
