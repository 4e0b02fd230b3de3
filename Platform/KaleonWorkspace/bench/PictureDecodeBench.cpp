// Prints the processor time a JPEG takes to be read as the window reads it (ReadPictureFile) next to Qt's
// own JPEG reader, for a 24 MP photo and a 15000 × 15000 one (or one of the size given): whole,
// cut at half, both again through a window's OpenFile (a window of its own each time), and how
// soon a read abandoned from another thread returns. Each time is the best of a few rounds; the
// last is time on the clock. With "hostile", it prints instead the time and peak
// memory of reading two crafted files, each in a process of its own: a grey progressive
// 4000 × 4000 whose AC scan comes 20000 times, and a 20000 × 20000 arithmetic-coded progressive
// one of a single colour in a few hundred bytes, which costs its picture where the process may have
// its memory (else it is refused at once), read whole and
// abandoned a second into its read. With "png", it prints the time a photo-like PNG of 4000 × 4000
// and one of 15000 × 15000 (or one of the size given) take to be decoded (DecodePng, from the file)
// and read as the window reads it, next to Qt's own PNG reader.
//   PictureDecodeBench [width height | hostile | png [width height] | read <file> [abandon after ms]]

#include "PictureFile_p.h"
#include "PngDecoder_p.h"

#include "Kaleon/WorkspaceWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <optional>
#include <thread>
#include <vector>

#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kRounds = 5;

// A photo's smooth shades with edges and grain, which JPEG spends its bits on as on a photo.
QImage Photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = (x * 7 + y * 13) % 9 * 2;
            const bool edge = (x / 300 + y / 200) % 2 == 0;
            line[x] = qRgb(x * 255 / width, edge ? 200 - grain : 60 + grain, y * 255 / height);
        }
    }
    return image;
}

// The processor time of this thread, in milliseconds: on a busy machine it varies far less than
// the time on the clock, and the decode runs on this thread alone.
double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double BestMilliseconds(const std::function<void()>& run)
{
    double best = 1e12;
    for (int round = 0; round < kRounds; ++round) {
        const double start = ThreadMilliseconds();
        run();
        best = std::min(best, ThreadMilliseconds() - start);
    }
    return best;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A flat picture of width × height encoded by libjpeg in the scans of script, one row at a time.
QByteArray Crafted(int width, int height, int components, bool arithmetic, const std::vector<jpeg_scan_info>& script)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    info.arith_code = arithmetic ? TRUE : FALSE;
    for (int i = 0; i < components; ++i)
        info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    info.scan_info = script.data();
    info.num_scans = int(script.size());
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(width) * size_t(components), 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray jpeg(reinterpret_cast<const char*>(bytes), int(size));
    std::free(bytes);
    return jpeg;
}

// Reads path as the window does and prints how long it took; when abandonAfter is given (in
// milliseconds), abandons the read then and prints how soon it returned.
int ReadOnce(const char* path, const char* abandonAfter)
{
    QElapsedTimer timer;
    timer.start();
    if (abandonAfter == nullptr) {
        const Kaleon::PictureFile file = Kaleon::ReadPictureFile(path);
        std::printf("%s in %.2f s", file.image.isNull() ? "refused" : "opened", timer.nsecsElapsed() / 1e9);
        return 0;
    }
    std::atomic<bool> abandoned{false};
    auto reading = std::async(std::launch::async, [&] { return Kaleon::ReadPictureFile(path, &abandoned); });
    if (reading.wait_for(std::chrono::milliseconds(std::atoi(abandonAfter))) == std::future_status::ready) {
        std::printf("%s in %.2f s, before it was abandoned", reading.get().image.isNull() ? "refused" : "opened",
                    timer.nsecsElapsed() / 1e9);
        return 0;
    }
    QElapsedTimer stop;
    stop.start();
    abandoned = true;
    reading.wait();
    std::printf("abandoned after %s ms, returned %.1f ms after", abandonAfter, stop.nsecsElapsed() / 1e6);
    return 0;
}

// Reads path in a process of its own, started afresh, abandoned after abandonAfter milliseconds
// when given; prints how long it took and the most memory the process held.
void ReadAlone(const char* what, const QString& path, const char* abandonAfter = nullptr)
{
    std::printf("%s (%lld bytes): ", what, QFile(path).size());
    std::fflush(stdout);
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/proc/self/exe", "PictureDecodeBench", "read", name.constData(), abandonAfter, static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    std::printf(", peak %.1f MB\n", usage.ru_maxrss / 1024.);
    std::fflush(stdout);
}

int Hostile()
{
    QTemporaryDir folder;
    QByteArray scans = Crafted(4000, 4000, 1, false, {{1, {0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}});
    // The AC scan with the table before it, up to the end marker, repeated.
    const int from = scans.indexOf("\xFF\xC4", scans.indexOf("\xFF\xDA") + 2);
    const int to = scans.size() - 2;
    const QByteArray scan = scans.mid(from, to - from);
    QByteArray repeated;
    repeated.reserve(scan.size() * 20000);
    for (int i = 1; i < 20000; ++i)
        repeated += scan;
    scans.insert(to, repeated);
    const QString scansPath = folder.filePath(QStringLiteral("scans.jpg"));
    const QString arithmeticPath = folder.filePath(QStringLiteral("arithmetic.jpg"));
    if (!WriteFile(scansPath, scans) ||
        !WriteFile(arithmeticPath, Crafted(20000, 20000, 3, true, {{3, {0, 1, 2}, 0, 0, 0, 0}})))
        return 1;
    ReadAlone("grey progressive 4000 x 4000, its AC scan 20000 times", scansPath);
    ReadAlone("arithmetic progressive 20000 x 20000 4:4:4 of one colour", arithmeticPath);
    ReadAlone("the same, abandoned", arithmeticPath, "1000");
    return 0;
}

struct Size
{
    int width;
    int height;
};

int PngTimes(const std::vector<Size>& sizes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    const QByteArray name = QFile::encodeName(path);
    for (const Size size : sizes) {
        // With a camera's noise in its low bits, which PNG stores as it is, as in a photo.
        QImage photo = Photo(size.width, size.height);
        for (int y = 0; y < size.height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            QRandomGenerator noise{quint32(y)};
            for (int x = 0; x < size.width; ++x)
                line[x] ^= noise.generate() & 0x070707;
        }
        if (!photo.save(path, "png")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        bool whole = true;
        const double decode = BestMilliseconds([&] {
            QFile file(path);
            Kaleon::DecodeRefusal refusal;
            whole = file.open(QIODevice::ReadOnly) && !Kaleon::DecodePng(file, nullptr, refusal).isNull() && whole;
        });
        const double read = BestMilliseconds([&] { whole = !Kaleon::ReadPictureFile(name).image.isNull() && whole; });
        const double qt = BestMilliseconds([&] {
            QImageReader reader(path);
            reader.setAutoTransform(true);
            whole = !reader.read().isNull() && whole;
        });
        std::printf("%d x %d PNG (%.1f MB): decoded in %.0f ms, read as the window reads it in %.0f ms (Qt's reader "
                    "%.0f ms)%s\n",
                    size.width, size.height, QFile(path).size() / 1e6, decode, read, qt, whole ? "" : " NOT READ");
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "hostile") == 0)
        return Hostile();
    if (argc > 2 && std::strcmp(argv[1], "read") == 0)
        return ReadOnce(argv[2], argc > 3 ? argv[3] : nullptr);
    QApplication application(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "png") == 0) {
        if (argc > 3)
            return PngTimes({{std::max(16, std::atoi(argv[2])), std::max(16, std::atoi(argv[3]))}});
        return PngTimes({{4000, 4000}, {15000, 15000}});
    }
    QTemporaryDir folder;
    std::vector<Size> sizes{{6000, 4000}, {15000, 15000}};
    if (argc > 2)
        sizes = {{std::max(16, std::atoi(argv[1])), std::max(16, std::atoi(argv[2]))}};
    for (const Size size : sizes) {
        const QString path = folder.filePath(QStringLiteral("photo.jpg"));
        const QString cut = folder.filePath(QStringLiteral("cut.jpg"));
        if (!Photo(size.width, size.height).save(path, "jpeg", 90)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !WriteFile(cut, file.read(file.size() / 2)))
            return 1;
        const QByteArray name = QFile::encodeName(path);
        const QByteArray cutName = QFile::encodeName(cut);

        bool whole = true;
        const double read = BestMilliseconds([&] { whole = !Kaleon::ReadPictureFile(name).image.isNull() && whole; });
        const double qt = BestMilliseconds([&] {
            QImageReader reader(path);
            reader.setAutoTransform(true);
            whole = !reader.read().isNull() && whole;
        });
        bool refused = true;
        const double cutRead =
            BestMilliseconds([&] { refused = !Kaleon::ReadPictureFile(cutName).error.isEmpty() && refused; });
        const double cutQt = BestMilliseconds([&] { QImageReader(cut).read(); });
        // The window's own route: what it shows or says besides the read is counted too.
        const auto throughWindow = [](const QString& file, bool opens, bool& asExpected) {
            double best = 1e12;
            for (int round = 0; round < kRounds; ++round) {
                std::optional<Kaleon::WorkspaceWindow> window(std::in_place, nullptr, nullptr);
                const double start = ThreadMilliseconds();
                asExpected = window->OpenFile(file).isEmpty() == opens && asExpected;
                best = std::min(best, ThreadMilliseconds() - start);
            }
            return best;
        };
        const double windowRead = throughWindow(path, true, whole);
        const double windowCut = throughWindow(cut, false, refused);
        // From the moment the flag is set to the read's return, a quarter of a second into it.
        double stop = 1e12;
        for (int round = 0; round < kRounds; ++round) {
            std::atomic<bool> abandoned{false};
            auto reading = std::async(std::launch::async, [&] { return Kaleon::ReadPictureFile(name, &abandoned); });
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            QElapsedTimer timer;
            timer.start();
            abandoned = true;
            reading.wait();
            stop = std::min(stop, timer.nsecsElapsed() / 1e6);
        }
        std::printf("%d x %d JPEG (%.1f MB): read %.0f ms (Qt's reader %.0f ms)%s; cut at half: refused in %.0f ms "
                    "(Qt's reader decodes it in %.0f ms)%s; through a window: shown in %.0f ms, cut refused in "
                    "%.0f ms; abandoned: returned %.1f ms after\n",
                    size.width, size.height, file.size() / 1e6, read, qt, whole ? "" : " NOT READ", cutRead, cutQt,
                    refused ? "" : " NOT REFUSED", windowRead, windowCut, stop);
    }
    return 0;
}
