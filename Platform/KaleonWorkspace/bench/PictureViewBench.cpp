// Prints how long the workspace window keeps the GUI thread on a large photo (15000 × 15000 unless
// a side is given): from asking for the file to the end of the first fitted paint, a resize while
// the full-size pixels are still kept, and one after they were let go. Each is the best of a few
// rounds. Run it on the display the figures are for (xvfb-run for a virtual one).
//   PictureViewBench [side]

#include "Kaleon/WorkspaceWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 3;

// A photo's smooth shades crossed by a grid of 1-pixel lines, which a scaled view must keep even.
QImage Photo(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const bool grid = x % 300 == 0 || y % 300 == 0;
            line[x] = grid ? qRgb(0, 0, 0) : qRgb(x * 255 / side, y * 255 / side, 160);
        }
    }
    return image;
}

double BestMilliseconds(const std::function<void()>& prepare, const std::function<void()>& run)
{
    double best = 1e12;
    for (int round = 0; round < kRounds; ++round) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int side = argc > 1 ? std::max(16, std::atoi(argv[1])) : 15000;
    QTemporaryDir folder;
    const QImage photo = Photo(side);
    for (const char* format : {"jpg", "png"}) {
        const QString path = folder.filePath(QStringLiteral("photo.") + QLatin1String(format));
        if (!photo.save(path, nullptr, 90)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        window.resize(1400, 900);
        window.show();
        QApplication::processEvents();
        auto* view = window.findChild<QWidget*>(QStringLiteral("imageView"));
        const double open = BestMilliseconds([] {}, [&] {
            window.OpenFile(path);
            view->repaint();
        });
        bool wide = false;
        const auto resize = [&] {
            wide = !wide;
            window.resize(1400, wide ? 800 : 900);
            QApplication::sendPostedEvents();
            view->repaint();
        };
        const double kept = BestMilliseconds([&] { resize(); }, resize);
        // The full-size pixels are let go a second after their last use.
        const double released = BestMilliseconds(
            [&] {
                QThread::msleep(1500);
                QApplication::processEvents();
            },
            resize);
        std::printf("%s %d x %d at scale %.2f: open to fitted paint %.0f ms; resize %.0f ms, after the pixels "
                    "were let go %.0f ms\n",
                    format, side, side, view->devicePixelRatioF(), open, kept, released);
    }
    return 0;
}
