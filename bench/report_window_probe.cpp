// Drives the report window offscreen through the work a year's rows make,
// and notes the window's longest event-loop stall in each step (a 5 ms timer
// notes how late each tick comes) and the CPU time of all its threads. One
// line per step, "STEP SECONDS ROWS STALL-MS CPU-SECONDS":
//   query         from "查询" until every row is listed
//   sort-date     a click on the date column, until sorted
//   sort-checks   a click on the checks column (collated texts)
//   requery       the rows cleared and the range's first month listed
//
//   report_window_probe CONNECTION FROM TO
#include "ReportRowsModel.h"
#include "ReportWindow.h"
#include "StallMeter.h"
#include "VardelDialogs.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <sys/resource.h>
#include <functional>

namespace {

// One step: started by START, done when DONE holds.
struct Step
{
    const char *name;
    std::function<void()> start;
    std::function<bool()> done;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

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
    env.database = QString::fromLocal8Bit(argv[1]);
    env.languageFile = none.filePath(QStringLiteral("none.dat"));
    env.today = QDate::currentDate();
    ReportWindow window(std::move(env));
    window.resize(1200, 700);
    window.show();
    const QDate from = QDate::fromString(QString::fromLocal8Bit(argv[2]), Qt::ISODate);
    const QDate to = QDate::fromString(QString::fromLocal8Bit(argv[3]), Qt::ISODate);

    const auto query = [&](QDate first, QDate last) {
        control<QDateEdit>(&window, VardelId::FromDate)->setDate(first);
        control<QDateEdit>(&window, VardelId::ToDate)->setDate(last);
        control<QPushButton>(&window, VardelId::ShowButton)->click();
    };
    auto *header = control<QTableView>(&window, VardelId::ReportList)->horizontalHeader();
    const auto sortBy = [&](int column) { Q_EMIT header->sectionClicked(column); };
    const auto queried = [&] { return !window.isQuerying(); };
    const auto sorted = [&] { return !window.rows().isSorting(); };
    const std::vector<Step> steps{
        {"query", [&] { query(from, to); }, queried},
        {"sort-date", [&] { sortBy(3); }, sorted},
        {"sort-checks", [&] { sortBy(7); }, sorted},
        {"requery", [&] { query(from, from.addMonths(1).addDays(-1)); }, queried},
    };

    StallMeter stalls;
    QElapsedTimer clock;
    size_t at = 0;
    bool running = false;
    double cpuAtStart = 0;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The first job learns the dates the database holds.
        if (!running && !window.isQuerying()) {
            clock.start();
            cpuAtStart = cpuSeconds();
            stalls.start();
            steps[at].start();
            running = true;
        } else if (running && steps[at].done()) {
            std::printf("%s %.2f %d %lld %.2f\n", steps[at].name, double(clock.elapsed()) / 1000.,
                        window.rows().rowCount(), stalls.longest(), cpuSeconds() - cpuAtStart);
            std::fflush(stdout);
            stalls.stop();
            running = false;
            if (++at == steps.size())
                app.quit();
        }
    });
    watch.start();
    app.exec();
    return 0;
}
