// screengrab OUTPUT.png [SECONDS]
// Waits until a window has appeared on the X screen and stopped changing (a
// blinking text cursor aside), then saves the part of the screen it covers
// (everything that differs from the empty root window) as a PNG. SECONDS 0
// saves it at once, for a window that keeps changing. Exit status 1 when
// nothing appeared in time.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QThread>

namespace {

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// The smallest rectangle holding every pixel that is not the root's colour.
QRect drawnArea(const QImage &screen)
{
    const QRgb root = screen.pixel(0, 0);
    int left = screen.width(), top = screen.height(), right = -1, bottom = -1;
    for (int y = 0; y < screen.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if (line[x] == root)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    QTextStream err(stderr);
    if (args.size() < 2) {
        err << "usage: screengrab OUTPUT.png [SECONDS]\n";
        return 2;
    }
    const int seconds = args.size() > 2 ? args.at(2).toInt() : 20;
    QElapsedTimer clock;
    clock.start();
    // A blinking text cursor alternates two pictures: either counts as still.
    QImage previous, beforePrevious;
    do {
        QThread::msleep(seconds == 0 ? 0 : 500);
        const QImage screen = grabScreen();
        const QRect area = drawnArea(screen);
        if (area.isEmpty())
            continue;
        const QImage shot = screen.copy(area);
        if (seconds == 0 || shot == previous || shot == beforePrevious) {
            if (!shot.save(args.at(1))) {
                err << "screengrab: cannot write " << args.at(1) << '\n';
                return 1;
            }
            return 0;
        }
        beforePrevious = previous;
        previous = shot;
    } while (clock.elapsed() < seconds * 1000);
    err << "screengrab: no window appeared within " << seconds << " s\n";
    return 1;
}
