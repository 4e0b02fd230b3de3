// Start-up of the editor against the least Qt program showing the same photo (StartupBaseline):
// the wall time from the start of the process to its window showing the photo, and the peak
// resident memory of the run, each the median of several runs taken in turns. Prints both
// ratios; the editor should stay within 1.2 of the baseline on each.
//   KaleonStartupBench <editor> <baseline> <photo> [runs]

#include "WindowProbe.h"

#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct Sample
{
    double seconds = 0;
    double mebibytes = 0;
};

// The window counts as showing the photo once its pixels hold a patch of the photo's colour:
// a window can be on the screen, titled with the photo's name, well before it is painted.
bool Measure(const std::vector<std::string>& command, const QString& photo, QRgb photoColour, Sample& sample)
{
    const WindowProbe::Started started = WindowProbe::Start(command);
    const unsigned window = WindowProbe::WaitForWindow(photo, started.pid, std::chrono::seconds(60));
    const bool painted =
        window != 0 && WindowProbe::WaitForColour(window, photoColour, started.pid, std::chrono::seconds(60));
    const auto shown = std::chrono::steady_clock::now();
    if (window != 0)
        WindowProbe::RequestClose(window);
    const WindowProbe::Ended ended = WindowProbe::Wait(started.pid, std::chrono::seconds(30));
    sample.seconds = std::chrono::duration<double>(shown - started.at).count();
    sample.mebibytes = ended.peakKiB / 1024.0;
    return painted && ended.exitCode == 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <editor> <baseline> <photo> [runs]\n", argv[0]);
        return 2;
    }
    const std::string photo = argv[3];
    const QString title = QFileInfo(QString::fromStdString(photo)).fileName();
    // The middle of the photo's bottom edge: the sample's nearest hill, one flat colour, which
    // stays that colour scaled to any view.
    const QImage image(QString::fromStdString(photo));
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", photo.c_str());
        return 1;
    }
    const QRgb photoColour = image.pixel(image.width() / 2, image.height() - 8);
    const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    const std::vector<std::string> commands[] = {{argv[1], photo}, {argv[2], photo}};
    std::vector<double> seconds[2], mebibytes[2];
    for (int run = 0; run < runs; ++run) {
        for (int program = 0; program < 2; ++program) {
            Sample sample;
            if (!Measure(commands[program], title, photoColour, sample)) {
                std::fprintf(stderr, "%s did not show %s and end cleanly\n", commands[program][0].c_str(),
                             qPrintable(title));
                return 1;
            }
            seconds[program].push_back(sample.seconds);
            mebibytes[program].push_back(sample.mebibytes);
        }
    }
    const double time[] = {Median(seconds[0]), Median(seconds[1])};
    const double memory[] = {Median(mebibytes[0]), Median(mebibytes[1])};
    std::printf("editor:   %.3f s to the shown photo, %.1f MiB peak\n", time[0], memory[0]);
    std::printf("baseline: %.3f s to the shown photo, %.1f MiB peak\n", time[1], memory[1]);
    std::printf("wall-time ratio   %.2f (target at most 1.2)\n", time[0] / time[1]);
    std::printf("peak-memory ratio %.2f (target at most 1.2)\n", memory[0] / memory[1]);
    return 0;
}
