// How the editor answers while it opens a large photo named at its start: how long the window
// takes to paint a strip of itself anew after a window laid over it is taken away, probed again
// and again, a tenth of a second apart, until the photo shows (a window whose GUI thread decodes
// the photo leaves the strip as the cover left it until the photo comes); and, in a start of its
// own that is not probed (the probes take processor time from the decoding), the wall time from
// the start of the process until the photo shows. Each start gets a fresh, empty home. Several
// editors (builds to compare) are started in turns, run after run.
//   KaleonOpenAnswerBench <photo> <runs> <editor>...
// The photo is made when it does not exist: 15000 × 15000 pixels of fine detail, with a band of
// one colour down its middle by which the probe sees it shown. Run it under Xvfb, e.g.
//   xvfb-run -a -s "-screen 0 1600x1000x24" KaleonOpenAnswerBench /tmp/large.jpg 3 before/KaleonEditor after/KaleonEditor

#include "WindowProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kSide = 15000;
constexpr QRgb kBand = qRgb(40, 170, 90);
constexpr int kMainWidth = 1000;

bool MakePhoto(const QString& path)
{
    QImage photo(kSide, kSide, QImage::Format_RGB888);
    for (int y = 0; y < kSide; ++y) {
        uchar* line = photo.scanLine(y);
        for (int x = 0; x < kSide; ++x) {
            const bool band = std::abs(x - kSide / 2) < kSide / 14;
            line[3 * x] = band ? uchar(qRed(kBand)) : uchar(x * 7 + y);
            line[3 * x + 1] = band ? uchar(qGreen(kBand)) : uchar((x ^ y) * 3);
            line[3 * x + 2] = band ? uchar(qBlue(kBand)) : uchar(y * 5 - x);
        }
    }
    return photo.save(path, "JPEG", 95);
}

struct Run
{
    double shownSeconds = 0;
    double longestRepaint = 0;
    int probes = 0;
};

bool Measure(const std::string& editor, const std::string& photo, bool probed, Run& run)
{
    const QTemporaryDir home;
    if (!home.isValid())
        return false;
    const std::string root = home.path().toStdString();
    QDir(home.path()).mkpath(QStringLiteral("config"));
    WindowProbe::Started started = WindowProbe::Start(
        {editor, photo}, {"HOME=" + root, "XDG_CONFIG_HOME=" + root + "/config", "XDG_DATA_HOME=" + root,
                          "XDG_CACHE_HOME=" + root});
    // The main window: the splash is narrower.
    const unsigned window =
        WindowProbe::WaitForWindow(QStringLiteral("Kaleon"), started.pid, std::chrono::seconds(60), kMainWidth);
    bool shown = false;
    while (window != 0 && !shown && !probed)
        shown = WindowProbe::WaitForColour(window, kBand, started.pid, std::chrono::seconds(120));
    while (window != 0 && !shown) {
        const double repaint = WindowProbe::TimeRepaint(window, started.pid, std::chrono::seconds(120));
        if (repaint < 0)
            break;
        run.longestRepaint = std::max(run.longestRepaint, repaint);
        ++run.probes;
        shown = WindowProbe::WaitForColour(window, kBand, started.pid, std::chrono::milliseconds(100));
    }
    run.shownSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started.at).count();
    if (window != 0)
        WindowProbe::RequestClose(window);
    const WindowProbe::Ended ended = WindowProbe::Wait(started, std::chrono::seconds(30));
    if (!shown || ended.exitCode != 0)
        std::fprintf(stderr, "window %s, photo %s, %d probes, exit code %d\n", window != 0 ? "found" : "not found",
                     shown ? "shown" : "not shown", run.probes, ended.exitCode);
    return shown && ended.exitCode == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <photo> <runs> <editor>...\n", argv[0]);
        return 2;
    }
    const QString photo = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    if (!QFile::exists(photo) && !MakePhoto(photo)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(photo));
        return 1;
    }
    const int runs = std::max(1, std::atoi(argv[2]));
    for (int i = 0; i < runs; ++i) {
        for (int editor = 3; editor < argc; ++editor) {
            Run probed;
            Run plain;
            if (!Measure(argv[editor], photo.toStdString(), true, probed) ||
                !Measure(argv[editor], photo.toStdString(), false, plain)) {
                std::fprintf(stderr, "%s did not show %s and end cleanly\n", argv[editor], qPrintable(photo));
                return 1;
            }
            std::printf("run %d, %s: photo shown after %.2f s; probed: longest repaint %.2f s (%d probes), photo "
                        "after %.2f s\n",
                        i + 1, argv[editor], plain.shownSeconds, probed.longestRepaint, probed.probes,
                        probed.shownSeconds);
            std::fflush(stdout);
        }
    }
    return 0;
}
