/*
 * Tests the zip extractor that turns a downloaded archive at `receivedPath` into the final file at
 * `localPath`. Only the first entry is written, and it ends up either complete at `localPath` or
 * not at all; the archive is removed in every case. Archives come from the fixture builders and
 * are corrupted byte-wise here to reach the extractor's CRC, entry-kind and size-cap checks. A
 * watcher thread samples the largest output file while a bomb is processed. It counts unnamed
 * temporary files found through the process's open descriptors, so the tests can show that refused
 * archives never grow far on disk.
 */
#include "QtImpl/QuazipExtractor.h"

#include "LogCapture.h"
#include "ZipFixtures.h"

#include "App/FileFunctions.h"
#include "App/ResourceDescriptor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

#include <sys/stat.h>

namespace {

using TestSupport::ZipEntry;

// XORs one byte in the middle of the first place `content` appears in the archive. XOR with 0x55
// always changes the byte. For a stored entry the content sits in the archive verbatim, so only
// its data is damaged and the headers stay readable. For example, the 34-byte stored text found at
// offset `at` has its byte at `at + 17` flipped. If the content is not found, the archive is
// returned unchanged.
QByteArray FlipFirst(QByteArray archive, const QByteArray& content)
{
    const int at = archive.indexOf(content);
    if (at >= 0)
        archive[at + content.size() / 2] = static_cast<char>(archive[at + content.size() / 2] ^ 0x55);
    return archive;
}

QByteArray FlipMiddle(QByteArray archive)
{
    // Well inside the first entry's compressed data of a large archive.
    const int at = archive.size() / 3;
    archive[at] = static_cast<char>(archive[at] ^ 0x55);
    return archive;
}

// The largest file in folder that is not an archive, named or not: QSaveFile writes to an
// unnamed temporary file (O_TMPFILE), which only the process's open descriptors show.
qint64 LargestOutput(const QString& folder)
{
    qint64 largest = 0;
    // Named files first, archives excluded.
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!entry.fileName().endsWith(".zip"))
            largest = std::max(largest, entry.size());
    }
    const std::string inside = folder.toStdString() + "/";
    std::error_code error;
    // The error-code overload makes a missing or unreadable `/proc/self/fd` yield no iteration
    // instead of throwing.
    for (const auto& descriptor : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        // For a descriptor, `read_symlink` gives the path of the file it has open. Only targets
        // under the folder are kept, so descriptors of other files are skipped. `stat` on the
        // descriptor's own path follows the link to the open file, which gives a size even when
        // the file has no name.
        const std::string target = std::filesystem::read_symlink(descriptor.path(), unreadable).string();
        struct stat status {};
        // A descriptor closed meanwhile fails here and counts for nothing.
        if (!unreadable && target.rfind(inside, 0) == 0 && target.find(".zip") == std::string::npos
            && ::stat(descriptor.path().c_str(), &status) == 0)
            largest = std::max<qint64>(largest, status.st_size);
    }
    return largest;
}

TEST(QuazipExtractor, FirstEntryBecomesTheFinalFileOrNothingDoes)
{
    const QByteArray model = TestSupport::ModelBytes(3 * 1024 * 1024 + 5, 1);
    const QByteArray stored = "stored content that is long enough";
    struct Case
    {
        const char* fault;
        std::function<QByteArray()> archive; // an empty result: no archive at all
        // "@model" and "zzzzzzzzzz" are markers, replaced at the comparison below by the model
        // bytes and by 1000 'z' bytes.
        const char* content; // nullptr: extraction fails; else the expected content ("@model": the model)
        std::uint64_t cap;
    };
    // Every case except the two cap cases uses the extractor's default entry cap. Those two use
    // 1000, and a 1000-byte entry must pass, so the cap is inclusive.
    const std::uint64_t big = Kaleon::QuazipExtractor::kDefaultMaxEntrySize;
    const Case cases[] = {
        {"deflated_over_several_blocks", [&] { return TestSupport::ZipBytes({{"x/model.dat", model}}); }, "@model", big},
        {"only_the_first_of_several", [&] { return TestSupport::ZipBytes({{"a", "first"}, {"b", "second"}}); }, "first", big},
        {"stored_entry", [&] { return TestSupport::ZipBytes({{"a", stored, false}}); }, stored.constData(), big},
        {"empty_first_entry", [&] { return TestSupport::ZipBytes({{"a", ""}, {"b", "second"}}); }, "", big},
        {"entry_name_climbing_out_is_only_a_name",
         [&] { return TestSupport::ZipBytes({{"../../../escaped.txt", "inside"}}); }, "inside", big},
        {"missing_archive", [] { return QByteArray(); }, nullptr, big},
        {"not_an_archive", [] { return QByteArray("PK\x03\x04 garbage, not a zip at all"); }, nullptr, big},
        {"archive_without_entries", [] { return TestSupport::ZipBytes({}); }, nullptr, big},
        {"stored_entry_with_a_flipped_byte_fails_its_crc",
         [&] { return FlipFirst(TestSupport::ZipBytes({{"a", stored, false}}), stored); }, nullptr, big},
        {"deflated_entry_with_a_flipped_byte",
         [&] { return FlipMiddle(TestSupport::ZipBytes({{"a", model}})); }, nullptr, big},
        {"symbolic_link_entry", [&] { return TestSupport::ZipBytes({{"link", "/etc/passwd", false, true}}); }, nullptr, big},
        {"folder_entry", [&] { return TestSupport::ZipBytes({{"dir/", ""}, {"dir/a", "x"}}); }, nullptr, big},
        {"entry_over_the_cap", [&] { return TestSupport::ZipBytes({{"a", QByteArray(2000, 'z')}}); }, nullptr, 1000},
        {"entry_at_the_cap", [&] { return TestSupport::ZipBytes({{"a", QByteArray(1000, 'z')}}); },
         "zzzzzzzzzz", 1000},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QDir dir(folder.path());
        // The destination folder exists in these cases; its absence is tested separately.
        ASSERT_TRUE(dir.mkpath("cache/libraries")) << c.fault;
        App::ResourceDescriptor descriptor;
        descriptor.receivedPath = dir.filePath("cache/libraries/modelA.dat0.zip").toStdString();
        descriptor.localPath = dir.filePath("cache/libraries/modelA.dat").toStdString();
        const QByteArray archive = c.archive();
        // An empty builder result writes no archive, which is the "missing_archive" case.
        if (!archive.isEmpty()) {
            QFile file(QString::fromStdString(descriptor.receivedPath.utf8string()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.fault;
            file.write(archive);
        }
        // An older final file is replaced, or removed when extraction fails.
        QFile old(QString::fromStdString(descriptor.localPath.utf8string()));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly)) << c.fault;
        old.write("old");
        old.close();

        TestSupport::LogCapture log;
        const Kaleon::QuazipExtractor extractor(c.cap);
        const auto result = extractor.process(&descriptor);
        // Whatever the outcome, the archive is gone and nothing besides "cache" appears beside it.
        EXPECT_FALSE(App::fileExists(descriptor.receivedPath)) << c.fault;
        EXPECT_EQ(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{"cache"}) << c.fault;
        const QStringList left = QDir(dir.filePath("cache/libraries")).entryList(QDir::Files | QDir::Hidden);
        if (!c.content) {
            EXPECT_EQ(result, App::IPostProcessor::Failed) << c.fault;
            // A failure also removes the older final file, so `cache/libraries` ends up empty.
            EXPECT_TRUE(left.isEmpty()) << c.fault << " left " << left.join(",").toStdString();
            EXPECT_EQ(log.Count(google::GLOG_ERROR, "failed to extract zip archive=" + descriptor.localPath.utf8string()), 1)
                << c.fault;
            continue;
        }
        EXPECT_EQ(result, App::IPostProcessor::Done) << c.fault;
        // On success, the final file is the only file left in the folder: no archive and no
        // staging file.
        EXPECT_EQ(left, QStringList{"modelA.dat"}) << c.fault;
        QFile extracted(QString::fromStdString(descriptor.localPath.utf8string()));
        ASSERT_TRUE(extracted.open(QIODevice::ReadOnly)) << c.fault;
        const QByteArray content = extracted.readAll();
        if (std::string(c.content) == "@model")
            EXPECT_TRUE(content == model) << c.fault;
        else if (std::string(c.content) == "zzzzzzzzzz")
            EXPECT_EQ(content, QByteArray(1000, 'z')) << c.fault;
        else
            EXPECT_EQ(content, QByteArray(c.content)) << c.fault;
    }
}

TEST(QuazipExtractor, BombsAreRefusedBeforeTheyReachTheDisk)
{
    // A 1 MiB chunk of zeros repeated by `RepeatedChunkZip`: 2048 copies declare 2 GiB, and 256
    // copies declare 256 MiB. The third argument in the second case pads the archive so that its
    // declared ratio passes.
    const QByteArray zeros(1 << 20, '\0');
    struct Case
    {
        const char* fault;
        QByteArray archive;
        bool done;
        const char* refusal = nullptr; // the start of the logged reason
        // With `writtenBelow` at 1, the first case demands that no output byte was ever seen.
        qint64 writtenBelow = 0; // the largest output file seen stays below this
    };
    const Case cases[] = {
        // 2 GiB declared from about 2 MB: refused by its header, before a byte is inflated.
        {"two_gib_of_zeros_declared_honestly", TestSupport::RepeatedChunkZip(zeros, 2048), false,
         "the entry declares more than", 1},
        // The padding brings the declared ratio under the limit: only the count as it inflates stops it.
        {"zeros_padded_to_a_harmless_declared_ratio", TestSupport::RepeatedChunkZip(zeros, 256, 3 << 20), false,
         "the entry inflates past", qint64{64} << 20},
        {"nearly_all_zero_model_data_is_kept", TestSupport::RepeatedChunkZip(TestSupport::SparseBytes(1 << 20, 5), 64),
         true},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.archive.isEmpty()) << c.fault;
        QTemporaryDir folder;
        App::ResourceDescriptor descriptor;
        descriptor.receivedPath = (folder.path() + "/modelA.dat0.zip").toStdString();
        descriptor.localPath = (folder.path() + "/modelA.dat").toStdString();
        QFile file(QString::fromStdString(descriptor.receivedPath.utf8string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << c.fault;
        file.write(c.archive);
        file.close();

        // Watches the largest output file while the extraction runs.
        std::atomic<bool> running{true};
        qint64 peak = 0;
        // `peak` is written only by the watcher and read only after `join`, which orders the two.
        // `running` is atomic because the main thread clears it while the watcher reads it.
        std::thread watcher([&]() {
            while (running) {
                peak = std::max(peak, LargestOutput(folder.path()));
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        TestSupport::LogCapture log;
        // A default-constructed extractor, so `kDefaultMaxEntrySize` and `kMaxRatio` apply.
        const auto result = Kaleon::QuazipExtractor().process(&descriptor);
        running = false;
        watcher.join();
        EXPECT_EQ(result == App::IPostProcessor::Done, c.done) << c.fault;
        EXPECT_EQ(App::fileExists(descriptor.localPath), c.done) << c.fault;
        if (!c.done) {
            EXPECT_LT(peak, c.writtenBelow) << c.fault;
            // The logged reason names the ratio limit. The two refusals differ in their opening
            // words: one comes from the declared size in the header, the other from counting bytes
            // as they inflate.
            EXPECT_EQ(log.Count(google::GLOG_ERROR, std::string(c.refusal) + " "
                                    + std::to_string(Kaleon::QuazipExtractor::kMaxRatio) + " times its compressed size"),
                      1)
                << c.fault;
        }
    }
}

TEST(QuazipExtractor, DestinationFolderMissing)
{
    QTemporaryDir folder;
    App::ResourceDescriptor descriptor;
    descriptor.receivedPath = (folder.path() + "/a.zip").toStdString();
    descriptor.localPath = (folder.path() + "/missing/a.dat").toStdString();
    ASSERT_TRUE(TestSupport::WriteZip(QString::fromStdString(descriptor.receivedPath.utf8string()), {{"a", "x"}}));
    // With the destination folder missing, extraction fails, yet the archive is still removed.
    EXPECT_EQ(Kaleon::QuazipExtractor().process(&descriptor), App::IPostProcessor::Failed);
    EXPECT_FALSE(App::fileExists(descriptor.receivedPath));
}

} // namespace
