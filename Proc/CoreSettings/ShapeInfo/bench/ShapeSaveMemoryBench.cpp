// Saving a list of shapes with the allocator as it comes, against the same save with glibc told
// to keep all the memory it frees: the time per shape at 1,000 and 10,000 shapes and the minor
// page faults of one save, in steady state (the saved tree is freed after each save, as the
// editor does). A save whose memory goes back to the system after each pass pays for fresh
// pages on the next, and the more so the bigger the tree.
//
//   taskset -c 3 ShapeSaveMemoryBench [--runs N] [--library-dir DIR]...
//
// The program runs itself as a child for each measurement, in turns: with the environment as it
// is ("default") and with GLIBC_TUNABLES set ("tuned"), and once more of each for every
// --library-dir, whose shared libraries the child loads first (a build of another version of the
// tree, to compare two builds in one run). It prints the medians over the runs and the ratios
// 10k/1k and default/tuned.

#include "PropertyTree.h"
#include "ShapeDocument.h"
#include "ShapeInfo/ShapeInfo.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr const char* kTuned = "glibc.malloc.trim_threshold=1000000000:glibc.malloc.mmap_threshold=1000000000"
                               ":glibc.malloc.top_pad=268435456";
constexpr std::size_t kSmall = 1000;
constexpr std::size_t kLarge = 10000;
constexpr std::size_t kShapesPerRound = 10000;
constexpr int kRounds = 15;
constexpr int kWarmUpSaves = 3;

// The figures of one run: microseconds per shape and minor faults per save, at both sizes.
struct Figures
{
    double usSmall = 0;
    double usLarge = 0;
    double faultsSmall = 0;
    double faultsLarge = 0;
};

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void SaveOnce(const std::vector<PhotoCore::ShapeInfo>& shapes)
{
    PropertyTree tree = SettingsBench::Saved(shapes);
    asm volatile("" : : "r"(&tree) : "memory");
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : (n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2);
}

// Times saves times of shapes: microseconds per shape and faults per save.
std::pair<double, double> TimeSaves(const std::vector<PhotoCore::ShapeInfo>& shapes, int saves)
{
    const long faults = MinorFaults();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < saves; ++i)
        SaveOnce(shapes);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    const double perShape = took.count() / static_cast<double>(saves * shapes.size());
    return {perShape, static_cast<double>(MinorFaults() - faults) / saves};
}

// Saves of count shapes in steady state: microseconds per shape and faults per save, medians
// over the rounds. Each size is measured in a process of its own, so that neither inherits the
// heap that the other left.
std::pair<double, double> Measure(std::size_t count)
{
    const std::vector<PhotoCore::ShapeInfo> shapes = SettingsBench::Document(count);
    // About as many shapes saved per round at any size.
    const int saves = static_cast<int>(std::max<std::size_t>(1, kShapesPerRound / count));
    for (int i = 0; i < kWarmUpSaves; ++i)
        SaveOnce(shapes);
    std::vector<double> perShape, faults;
    for (int round = 0; round < kRounds; ++round) {
        const auto [us, faulted] = TimeSaves(shapes, saves);
        perShape.push_back(us);
        faults.push_back(faulted);
    }
    return {Median(perShape), Median(faults)};
}

std::string SelfPath()
{
    std::vector<char> path(4096);
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0) {
        std::perror("readlink /proc/self/exe");
        std::exit(1);
    }
    return std::string(path.data(), static_cast<std::size_t>(length));
}

// One variant: the libraries it loads and whether glibc keeps what is freed.
struct Variant
{
    std::string label;
    std::string libraryDir; // empty: this build's
    bool tuned = false;
    std::vector<Figures> runs;
};

// Runs the measurement of count shapes in a child process with the variant's environment.
std::pair<double, double> RunChild(const std::string& self, const Variant& variant, std::size_t count)
{
    std::string command = "env -u GLIBC_TUNABLES";
    if (variant.tuned)
        command += std::string(" GLIBC_TUNABLES=") + kTuned;
    if (!variant.libraryDir.empty())
        command += " LD_LIBRARY_PATH='" + variant.libraryDir + "'";
    command += " '" + self + "' --child " + std::to_string(count);
    FILE* child = popen(command.c_str(), "r");
    double perShape = 0;
    double faults = 0;
    if (child == nullptr || std::fscanf(child, "%lf %lf", &perShape, &faults) != 2) {
        std::fprintf(stderr, "no figures from: %s\n", command.c_str());
        std::exit(1);
    }
    if (pclose(child) != 0) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
    return {perShape, faults};
}

Figures RunChildren(const std::string& self, const Variant& variant)
{
    Figures figures;
    std::tie(figures.usSmall, figures.faultsSmall) = RunChild(self, variant, kSmall);
    std::tie(figures.usLarge, figures.faultsLarge) = RunChild(self, variant, kLarge);
    return figures;
}

Figures MedianOf(const std::vector<Figures>& runs)
{
    std::vector<double> a, b, c, d;
    for (const Figures& f : runs) {
        a.push_back(f.usSmall);
        b.push_back(f.usLarge);
        c.push_back(f.faultsSmall);
        d.push_back(f.faultsLarge);
    }
    return {Median(a), Median(b), Median(c), Median(d)};
}

// The spread of one figure over the runs, as "low-high".
template <class Field>
std::string Spread(const std::vector<Figures>& runs, Field field)
{
    double low = 1e300, high = 0;
    for (const Figures& f : runs) {
        low = std::min(low, f.*field);
        high = std::max(high, f.*field);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.2f-%.2f", low, high);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        const auto [perShape, faults] = Measure(static_cast<std::size_t>(std::atol(argv[2])));
        std::printf("%.6f %.2f\n", perShape, faults);
        return 0;
    }

    int runs = 5;
    std::vector<std::string> libraryDirs{""};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--library-dir") == 0 && i + 1 < argc) {
            libraryDirs.push_back(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--runs N] [--library-dir DIR]...\n", argv[0]);
            return 2;
        }
    }

    std::vector<Variant> variants;
    for (const std::string& dir : libraryDirs) {
        const std::string build = dir.empty() ? "this build" : dir;
        variants.push_back({build + ", default", dir, false, {}});
        variants.push_back({build + ", tuned", dir, true, {}});
    }
    const std::string self = SelfPath();
    for (int run = 0; run < runs; ++run) {
        // A variant measured first in one run is measured last in the next.
        for (std::size_t k = 0; k < variants.size(); ++k) {
            Variant& variant = variants[run % 2 == 0 ? k : variants.size() - 1 - k];
            variant.runs.push_back(RunChildren(self, variant));
        }
        std::fprintf(stderr, "run %d of %d done\n", run + 1, runs);
    }

    std::printf("saving shapes, steady state; medians of %d runs (low-high over the runs)\n", runs);
    std::printf("tuned: GLIBC_TUNABLES=%s\n\n", kTuned);
    std::printf("%-40s %22s %22s %9s %12s %12s\n", "", "us/shape at 1,000", "us/shape at 10,000", "10k/1k",
                "faults/save", "faults/save");
    std::printf("%-40s %22s %22s %9s %12s %12s\n", "", "", "", "", "at 1,000", "at 10,000");
    for (const Variant& v : variants) {
        const Figures m = MedianOf(v.runs);
        std::printf("%-40s %6.3f (%13s) %6.3f (%13s) %9.2f %12.0f %12.0f\n", v.label.c_str(), m.usSmall,
                    Spread(v.runs, &Figures::usSmall).c_str(), m.usLarge, Spread(v.runs, &Figures::usLarge).c_str(),
                    m.usLarge / m.usSmall, m.faultsSmall, m.faultsLarge);
    }
    std::printf("\ndefault/tuned (1.0: the allocator as it comes keeps up with one told to keep memory)\n");
    for (std::size_t k = 0; k + 1 < variants.size(); k += 2) {
        const Figures d = MedianOf(variants[k].runs);
        const Figures t = MedianOf(variants[k + 1].runs);
        const std::string build = libraryDirs[k / 2].empty() ? "this build" : libraryDirs[k / 2];
        std::printf("%-40s at 1,000: %5.2f   at 10,000: %5.2f\n", build.c_str(), d.usSmall / t.usSmall,
                    d.usLarge / t.usLarge);
    }
    return 0;
}
