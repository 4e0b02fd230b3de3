// Prints two ratios measured in one run, each the best of a few rounds on page-cached files:
//   the CRC check of a 256 MiB file against zlib's crc32 over the same bytes, read the same way;
//   the extraction of a 64 MiB single-entry deflated archive against the unzip command.

#include "HashChecker.h"
#include "QtImpl/QuazipExtractor.h"

#include "App/EventTracer.h"
#include "App/ResourceDescriptor.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <glog/logging.h>

#include <zlib.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

namespace {

// Each round calls prepare untimed, then times run alone; the fastest of the five counts.
constexpr int kRounds = 5;

double BestSeconds(const std::function<void()>& prepare, const std::function<void()>& run)
{
    // Starts far above any real time, so the first round always sets the minimum.
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

QByteArray Bytes(std::size_t size, unsigned alphabet)
{
    // Fixed seed 11: each call gives the same bytes for the same size and alphabet.
    std::mt19937_64 random(11);
    QByteArray bytes(static_cast<int>(size), '\0');
    for (auto& byte : bytes)
        byte = static_cast<char>(alphabet ? 'a' + random() % alphabet : random());
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // False on a short write as well as on a failed open.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// zlib over the same 4 MiB blocks that the checker reads.
unsigned long ZlibCrcOfFile(const QString& path)
{
    const int handle = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    std::vector<unsigned char> block(std::size_t{4} << 20);
    unsigned long crc = 0;
    // Reads until end of file or error, chaining zlib's running CRC from 0 over each block.
    for (ssize_t count; (count = ::read(handle, block.data(), block.size())) > 0;)
        crc = crc32_z(crc, block.data(), static_cast<size_t>(count));
    ::close(handle);
    return crc;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    google::InitGoogleLogging(argv[0]);
    QTemporaryDir folder;

    // CRC check.
    const QString big = folder.path() + "/big.dat";
    // 256 MiB of raw random bytes.
    if (!WriteFile(big, Bytes(std::size_t{256} << 20, 0)))
        return 1;
    Kaleon::HashChecker checker(std::make_shared<App::EventTracer>(App::EventTracer::Params{}));
    std::string ours;
    unsigned long reference = 0;
    const auto nothing = [] {};
    const double crcOurs = BestSeconds(nothing, [&] { ours = checker.CalcHash(ioPath(big.toStdString())); });
    const double crcZlib = BestSeconds(nothing, [&] { reference = ZlibCrcOfFile(big); });
    char referenceText[9];
    // Formatted as eight upper-case hex digits, so it compares as text with the checker's result.
    std::snprintf(referenceText, sizeof referenceText, "%08lX", reference);
    // A wrong CRC ends the run before any ratio is printed.
    if (ours != referenceText) {
        std::fprintf(stderr, "CRC mismatch: %s against %s\n", ours.c_str(), referenceText);
        return 1;
    }
    // Removed before the extraction part so it no longer takes disk space.
    QFile::remove(big);

    // Extraction.
    const QString archive = folder.path() + "/model.zip";
    const QString work = folder.path() + "/work.zip";
    {
        // The block ends by destroying entry, then zip, so the archive is complete before it is
        // copied.
        QuaZip zip(archive);
        if (!zip.open(QuaZip::mdCreate))
            return 1;
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo("model.dat"), nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION))
            return 1;
        entry.write(Bytes(std::size_t{64} << 20, 16));
    }
    // Each round works on a fresh copy, since the extractor removes the archive it processes.
    const auto copyArchive = [&] {
        QFile::remove(work);
        QFile::copy(archive, work);
    };
    App::ResourceDescriptor descriptor;
    descriptor.receivedPath = ioPath(work.toStdString());
    descriptor.localPath = ioPath((folder.path() + "/model.dat").toStdString());
    const Kaleon::QuazipExtractor extractor;
    bool extracted = true;
    const double zipOurs = BestSeconds(copyArchive, [&] {
        // Once a round fails, later rounds still run but the flag stays false.
        extracted = extracted && extractor.process(&descriptor) == App::IPostProcessor::Done;
    });
    const QString unzipFolder = folder.path() + "/unzipped";
    bool unzipped = true;
    const double zipUnzip = BestSeconds(copyArchive, [&] {
        unzipped = unzipped
            && QProcess::execute(QStringLiteral("unzip"), {"-o", "-q", work, "-d", unzipFolder}) == 0;
    });
    if (!extracted || !unzipped) {
        std::fprintf(stderr, "extraction failed (ours %d, unzip %d)\n", extracted, unzipped);
        return 1;
    }

    // A ratio below 1 means ours is faster; the targets are only printed, never enforced.
    std::printf("CRC-32 of 256 MiB: %.1f ms, zlib %.1f ms, ratio %.2f (target <= 0.4)\n", crcOurs * 1e3,
                crcZlib * 1e3, crcOurs / crcZlib);
    std::printf("extraction of 64 MiB: %.1f ms, unzip %.1f ms, ratio %.2f (target <= 0.6)\n", zipOurs * 1e3,
                zipUnzip * 1e3, zipOurs / zipUnzip);
    return 0;
}
