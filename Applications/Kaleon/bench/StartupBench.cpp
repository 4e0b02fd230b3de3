// Start-up of the editor against the least Qt program showing the same photo (StartupBaseline):
// the wall time from the start of the process until its window shows the photo and answers (a
// window laid over it and taken away again, the photo is painted anew), the processor time used
// until then, and the peak resident memory of the run. The two are started in pairs, one right after the other, the order
// alternating from pair to pair, after a warm-up pair that is not counted (it fills the page
// cache). Each start gets a fresh, empty home and XDG folders of its own, so that every start of
// either program is a first start and none reads what an earlier one left. The figure is the
// median of the per-pair ratios, with their quartiles and extremes: a pair shares whatever load
// the machine had at that moment, and the median of many pairs is robust to the odd slow start.
//   KaleonStartupBench <editor> <baseline> <photo> [pairs]
// Run it pinned to a fixed set of cores, X server included, and ahead of other work, e.g.
//   nice -n -20 taskset -c 6,7 xvfb-run -a -s "-screen 0 1600x1000x24" KaleonStartupBench ...
// The cores it ran on are printed with the figure. The processor-time ratio beside it varies less
// with other load (though not nothing on a shared virtual machine), but leaves out the X server's
// share.

#include "WindowProbe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <sched.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultPairs = 31;

struct Sample
{
    double windowSeconds = 0; // to the titled window on the screen
    double shownSeconds = 0; // to the photo's pixels in it
    double seconds = 0; // to the photo painted again after the window was covered and uncovered
    double cpuSeconds = -1; // the processor time used until then; negative when not counted
    double mebibytes = 0;
};

// A fresh profile: home, the XDG folders inside it, and the variables that point there.
std::vector<std::string> FreshProfile(const QTemporaryDir& home)
{
    const std::string root = home.path().toStdString();
    QDir dir(home.path());
    for (const char* folder : {"config", "data", "cache", "run"})
        dir.mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(dir.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return {"HOME=" + root, "XDG_CONFIG_HOME=" + root + "/config", "XDG_DATA_HOME=" + root + "/data",
            "XDG_CACHE_HOME=" + root + "/cache", "XDG_RUNTIME_DIR=" + root + "/run"};
}

// The window counts as showing the photo once its pixels hold a patch of the photo's colour:
// a window can be on the screen, titled with the photo's name, well before it is painted. It
// answers once it paints the photo again after a window passed over it: a program whose GUI
// thread is still busy starting leaves the uncovered window as the cover left it.
bool Measure(const std::vector<std::string>& command, const QString& photo, QRgb photoColour, Sample& sample)
{
    const QTemporaryDir home;
    if (!home.isValid())
        return false;
    WindowProbe::Started started = WindowProbe::Start(command, FreshProfile(home));
    const unsigned window = WindowProbe::WaitForWindow(photo, started.pid, std::chrono::seconds(60));
    const auto mapped = std::chrono::steady_clock::now();
    const bool painted =
        window != 0 && WindowProbe::WaitForColour(window, photoColour, started.pid, std::chrono::seconds(60));
    const auto shown = std::chrono::steady_clock::now();
    const bool answered =
        painted && WindowProbe::WaitForAnswer(window, photoColour, started.pid, std::chrono::seconds(60));
    const auto answer = std::chrono::steady_clock::now();
    sample.cpuSeconds = WindowProbe::CpuSeconds(started);
    if (window != 0)
        WindowProbe::RequestClose(window);
    const WindowProbe::Ended ended = WindowProbe::Wait(started, std::chrono::seconds(30));
    sample.windowSeconds = std::chrono::duration<double>(mapped - started.at).count();
    sample.shownSeconds = std::chrono::duration<double>(shown - started.at).count();
    sample.seconds = std::chrono::duration<double>(answer - started.at).count();
    sample.mebibytes = ended.peakKiB / 1024.0;
    return answered && ended.exitCode == 0;
}

// The q-quantile with linear interpolation between the ranks (q = 0.5: the median).
double Quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double rank = q * double(values.size() - 1);
    const auto below = std::size_t(std::floor(rank));
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (rank - double(below)) * (values[above] - values[below]);
}

double Median(const std::vector<double>& values) { return Quantile(values, 0.5); }

std::string Cores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return "unknown";
    std::string cores;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set))
            cores += (cores.empty() ? "" : ",") + std::to_string(cpu);
    }
    return cores;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <editor> <baseline> <photo> [pairs, default %d]\n", argv[0], kDefaultPairs);
        return 2;
    }
    const std::string photo = QFileInfo(QString::fromLocal8Bit(argv[3])).absoluteFilePath().toStdString();
    const QString title = QFileInfo(QString::fromStdString(photo)).fileName();
    // The middle of the photo's bottom edge: the sample's nearest hill, one flat colour, which
    // stays that colour scaled to any view.
    const QImage image(QString::fromStdString(photo));
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", photo.c_str());
        return 1;
    }
    const QRgb photoColour = image.pixel(image.width() / 2, image.height() - 8);
    const int pairs = argc > 4 ? std::max(1, std::atoi(argv[4])) : kDefaultPairs;
    const char* names[] = {"editor", "baseline"};
    const std::vector<std::string> commands[] = {{argv[1], photo}, {argv[2], photo}};

    std::vector<Sample> samples[2];
    std::vector<double> timeRatios, cpuRatios, memoryRatios;
    for (int pair = -1; pair < pairs; ++pair) {
        Sample sample[2];
        // Alternating, so that neither program is always the one started right after the other.
        const int first = pair < 0 ? 0 : pair % 2;
        for (const int program : {first, 1 - first}) {
            if (!Measure(commands[program], title, photoColour, sample[program])) {
                std::fprintf(stderr, "%s did not show %s, answer and end cleanly\n", commands[program][0].c_str(),
                             qPrintable(title));
                return 1;
            }
        }
        if (pair < 0)
            continue;
        for (int program = 0; program < 2; ++program)
            samples[program].push_back(sample[program]);
        timeRatios.push_back(sample[0].seconds / sample[1].seconds);
        if (sample[0].cpuSeconds > 0 && sample[1].cpuSeconds > 0)
            cpuRatios.push_back(sample[0].cpuSeconds / sample[1].cpuSeconds);
        memoryRatios.push_back(sample[0].mebibytes / sample[1].mebibytes);
        std::fprintf(stderr,
                     "pair %2d: editor shown %.3f s, answers %.3f s (%.3f s cpu, %.1f MiB), baseline shown %.3f s, "
                     "answers %.3f s (%.3f s cpu, %.1f MiB), ratio %.3f\n",
                     pair + 1, sample[0].shownSeconds, sample[0].seconds, sample[0].cpuSeconds, sample[0].mebibytes,
                     sample[1].shownSeconds, sample[1].seconds, sample[1].cpuSeconds, sample[1].mebibytes,
                     timeRatios.back());
    }

    std::printf("Start-up until the photo is shown and the window answers: %d pairs after a warm-up pair, on cores %s\n", pairs, Cores().c_str());
    for (int program = 0; program < 2; ++program) {
        std::vector<double> window, painting, answering, answered, cpu, memory;
        for (const Sample& s : samples[program]) {
            window.push_back(s.windowSeconds);
            painting.push_back(s.shownSeconds - s.windowSeconds);
            answering.push_back(s.seconds - s.shownSeconds);
            answered.push_back(s.seconds);
            cpu.push_back(s.cpuSeconds);
            memory.push_back(s.mebibytes);
        }
        std::printf("  %-8s median %.3f s until it answers (min %.3f, max %.3f): window up at %.3f s, photo "
                    "painted %.3f s later, painted again %.3f s after that; %.3f s of processor time; %.1f MiB "
                    "peak\n",
                    names[program], Median(answered), Quantile(answered, 0), Quantile(answered, 1), Median(window),
                    Median(painting), Median(answering), Median(cpu), Median(memory));
    }
    std::printf("wall-time ratio   %.3f  (per-pair median; IQR %.3f to %.3f, min %.3f, max %.3f; target at most 1.2)\n",
                Median(timeRatios), Quantile(timeRatios, 0.25), Quantile(timeRatios, 0.75), Quantile(timeRatios, 0),
                Quantile(timeRatios, 1));
    if (cpuRatios.size() == timeRatios.size()) {
        std::printf("cpu-time ratio    %.3f  (per-pair median; IQR %.3f to %.3f; processor time of all the program's "
                    "threads until the window answers, less swayed by other load; the X server's share left out)\n",
                    Median(cpuRatios), Quantile(cpuRatios, 0.25), Quantile(cpuRatios, 0.75));
    }
    std::printf("peak-memory ratio %.3f  (per-pair median; min %.3f, max %.3f; target at most 1.2)\n",
                Median(memoryRatios), Quantile(memoryRatios, 0), Quantile(memoryRatios, 1));
    return 0;
}
