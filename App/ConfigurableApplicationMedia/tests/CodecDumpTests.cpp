/*
 * Tests the codec dump in two ways. The in-process tests install a fake codec factory in the core
 * and check the exact output and the logged failures. The end-to-end test runs a separate program
 * with the option among other options. It checks that the program quits by itself with success and
 * writes every section in order.
 */
#include "DumpCodecImplementations.h"

#include "Core/CoreManager.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <glog/logging.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

namespace {

// Section titles in the order the dump must write them. The process test searches for each title
// after the previous one.
const char* const kTitles[] = {"Video encoders:", "Audio encoders:", "Text subtitles encoders:",
                               "Video decoders:", "Audio decoders:", "Text subtitles decoders:"};

// One video codec with three implementations: one offers it, one offers it only in another
// spelling, one offers nothing; and one audio decoder.
class FakeCodecs : public Proc::ICodecFactory
{
public:
    Listing ListEncoders(int kind) const override
    {
        // "av1" has no implementations, so it adds no line. Every other kind gets an empty listing
        // and leaves only a bare title.
        return kind == Proc::MEDIA_VIDEO ? Listing{{"h264", {"soft", "hw", "broken"}}, {"av1", {}}} : Listing{};
    }
    Listing ListDecoders(int kind) const override
    {
        return kind == Proc::MEDIA_AUDIO ? Listing{{"aac", {"soft"}}} : Listing{};
    }
    std::vector<std::string> QueryEncoders(const std::string& implementation, bool usable, bool hardware) const override
    {
        // Fails the test if the dump queries encoders with either flag false.
        EXPECT_TRUE(usable && hardware);
        if (implementation == "soft")
            return {"vp9", "h264"};
        // "hw" offers only "H264", which differs in case, so h264 is unavailable there. "broken"
        // offers nothing.
        return implementation == "hw" ? std::vector<std::string>{"H264"} : std::vector<std::string>{};
    }
    std::vector<std::string> QueryDecoders(const std::string& implementation, bool, bool) const override
    {
        return implementation == "soft" ? std::vector<std::string>{"aac"} : std::vector<std::string>{};
    }
};

std::string Read(const std::string& file)
{
    // Binary mode compares the bytes exactly as written, without newline translation.
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

class CodecDumpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The core is initialised without a tracker and given the fake factory, which the dump
        // then fetches through GetCodecFactory.
        Core::CoreManager::Instance().Initialize({}, {}, nullptr, nullptr);
        Core::CoreManager::Instance().SetCodecFactory(new FakeCodecs);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order.
        Core::CoreManager::Instance().SetCodecFactory(nullptr);
        Core::CoreManager::Instance().Uninitialize();
    }
    // encodeName gives the local 8-bit form of the path inside the temporary folder.
    std::string File(const char* name) const { return QFile::encodeName(m_folder.filePath(name)).toStdString(); }

    QTemporaryDir m_folder;
};

TEST_F(CodecDumpTest, WritesEverySectionReplacingAnOldFile)
{
    const std::string file = File("dump.txt");
    // The old content is much longer than the dump, so any leftover bytes would show in the
    // comparison below.
    std::ofstream(file) << "old content that is longer than the dump itself, and must be gone afterwards\n"
                        << std::string(4096, 'x');
    App::DumpCodecImplementations(file);
    EXPECT_EQ("Video encoders:\n"
              "h264\t\tsoft\t\tavailable\n"
              "h264\t\thw\t\tunavailable\n"
              "h264\t\tbroken\t\tunavailable\n"
              "Audio encoders:\n"
              "Text subtitles encoders:\n"
              "Video decoders:\n"
              "Audio decoders:\n"
              "aac\t\tsoft\t\tavailable\n"
              "Text subtitles decoders:\n",
              Read(file));
}

TEST_F(CodecDumpTest, FailuresAreLoggedNotThrown)
{
    // A file in a folder that does not exist cannot be opened, and nothing may be created.
    const std::string unopenable = File("missing-folder/dump.txt");
    const TestSupport::LogCapture errors;
    EXPECT_NO_THROW(App::DumpCodecImplementations(unopenable));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(unopenable)));

    // A device that takes no data: the failure shows only when the stream is closed.
    App::DumpCodecImplementations("/dev/full");
    // Exactly these two errors, in this order. The factory is present, so the no-factory message
    // must not appear.
    EXPECT_EQ((std::vector<std::string>{"Can't open file: " + unopenable, "Can't write file: /dev/full"}),
              errors.Messages(google::GLOG_ERROR));
}

// The whole path: a program on the configurable layers, started with the option among others,
// writes the dump and ends by itself with success.
TEST(CodecDumpProcessTest, ProgramDumpsAndQuitsOnItsOwn)
{
    const QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // offscreen lets the program build its GUI without a display. Logging to stderr sends glog
    // output through the forwarded channels.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("GLOG_logtostderr", "1");
    // Each home and XDG variable points into the temporary folder, so the program's settings and
    // caches land there.
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CACHE_HOME"})
        environment.insert(variable, home.path() + "/" + variable);
    const QString dump = home.filePath("codecs.txt");

    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::ForwardedChannels);
    // The unknown option checks that other options do not stop the dump. The testers' option
    // disables the internet checks.
    probe.start(KALEON_CODEC_DUMP_PROBE, {"--unknown-option", "--test-dump-codec-impls=" + dump, "--test-internet-disable=1"});
    // Only a guard against a program that never ends.
    ASSERT_TRUE(probe.waitForFinished(120000)) << "the program did not quit after the dump";
    EXPECT_EQ(QProcess::NormalExit, probe.exitStatus());
    EXPECT_EQ(0, probe.exitCode());

    const std::string text = Read(QFile::encodeName(dump).toStdString());
    std::size_t from = 0;
    for (const char* title : kTitles) {
        // Each title is searched from the previous match, so a missing or reordered section fails
        // the assertion.
        const std::size_t at = text.find(std::string(title) + "\n", from);
        ASSERT_NE(std::string::npos, at) << title << " missing or out of order in:\n" << text;
        from = at;
    }
    // These lines come from the real media core the program started, not from a fake factory.
    EXPECT_NE(std::string::npos, text.find("png\t\tqt\t\tavailable\n")) << text;
    EXPECT_NE(std::string::npos, text.find("png\t\thardware\t\tunavailable\n")) << text;
}

} // namespace
