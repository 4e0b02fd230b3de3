// Prints the processor time a JPEG takes to be read as the window reads it (ReadPictureFile) next to Qt's
// own JPEG reader, for a 24 MP photo and a 15000 × 15000 one (or one of the size given): whole,
// cut at half, and how soon a read abandoned from another thread returns. Each time is the best of
// a few rounds; the last is time on the clock.
//   PictureDecodeBench [width height]

#include "PictureFile_p.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include <time.h>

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

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    struct Size
    {
        int width;
        int height;
    };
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
                    "(Qt's reader decodes it in %.0f ms)%s; abandoned: returned %.1f ms after\n",
                    size.width, size.height, file.size() / 1e6, read, qt, whole ? "" : " NOT READ", cutRead, cutQt,
                    refused ? "" : " NOT REFUSED", stop);
    }
    return 0;
}
