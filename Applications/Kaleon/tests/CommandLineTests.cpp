/*
 * Tests how the editor reads its command line: which photo it takes among the words, which options
 * it keeps, what it logs for each photo it passes over, and its help text. One fixture folder
 * serves the whole suite. It holds a readable photo, a text file, a folder named like a photo and
 * a FIFO named like one. Parse turns bare names into paths in that folder, then calls
 * ParseCommandLine or, for the quiet read, InputFileOf. HeldFile stands for another program
 * holding a photo, and the FIFO's reader count checks that no parse opened it for reading.
 */
#include "CommandLine.h"
#include "QuitSignals.h"
#include "ShellTestSupport.h"
#include "TestSupport/HeldFile.h"
#include "TestSupport/WatchedFifo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <unistd.h>

namespace {

// The diagnostic options as the framework's tests declare them: switches, options with a
// value, and an alias pair that two tests share.
QList<QCommandLineOption> DiagnosticOptions()
{
    // The same two names back two options, so the parser meets a duplicate declaration.
    const QStringList ssl{QStringLiteral("test-ssl-enable"), QStringLiteral("ssl-enable")};
    // An option given a third argument, a value name, takes a value; the others are switches.
    return {QCommandLineOption(QStringLiteral("test-help"), QStringLiteral("help")),
            QCommandLineOption(QStringLiteral("test-crash-after"), QStringLiteral("after"), QStringLiteral("ms")),
            QCommandLineOption(QStringLiteral("test-crash-reason"), QStringLiteral("reason"), QStringLiteral("r")),
            QCommandLineOption(ssl, QStringLiteral("ssl")), QCommandLineOption(ssl, QStringLiteral("ssl again"))};
}

class CommandLineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Deleted in TearDownTestSuite, so every test of the suite shares the same files.
        s_folder = new QTemporaryDir;
        QImage photo(4, 3, QImage::Format_RGB32);
        photo.fill(Qt::red);
        ASSERT_TRUE(photo.save(s_folder->filePath(QStringLiteral("photo.png"))));
        QFile notes(s_folder->filePath(QStringLiteral("notes.txt")));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
        // A folder named like a photo: an image suffix is no proof of a regular file.
        ASSERT_TRUE(QDir().mkpath(s_folder->filePath(QStringLiteral("album.png"))));
        s_fifo = new TestSupport::WatchedFifo(s_folder->filePath(QStringLiteral("pipe.jpg")));
    }
    static void TearDownTestSuite()
    {
        delete s_fifo;
        s_fifo = nullptr;
        delete s_folder;
        s_folder = nullptr;
    }

    // The editor's two reads of its command line: the read-ahead's logs nothing.
    enum class Reading { Logged, Quiet };

    // Runs the parser inside the fixture folder; names without a slash are files there.
    static Kaleon::CommandLine Parse(std::vector<std::string> words, Reading reading = Reading::Logged)
    {
        // Put in front to stand as the program's name.
        words.insert(words.begin(), "KaleonEditor");
        std::vector<std::string> owned;
        for (const std::string& word : words) {
            // A word counts as a file when it has a dot, no slash and no leading dash. "photo.png"
            // becomes the fixture path, while "/tmp/offline", "5" and "--TOOL" stay as given.
            // front() is reached only for a word with a dot, so that word is never empty.
            const bool file = word.find('.') != std::string::npos && word.find('/') == std::string::npos &&
                              word.front() != '-';
            owned.push_back(file ? s_folder->filePath(QString::fromStdString(word)).toStdString() : word);
        }
        // argv points into owned, built only once owned is complete, so no later push_back can
        // move the strings.
        std::vector<const char*> argv;
        for (const std::string& word : owned)
            argv.push_back(word.c_str());
        // The quiet read fills inputFile only; every other field keeps its default.
        if (reading == Reading::Quiet) {
            Kaleon::CommandLine line;
            line.inputFile = Kaleon::InputFileOf(static_cast<int>(argv.size()), argv.data(), DiagnosticOptions());
            return line;
        }
        return Kaleon::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), DiagnosticOptions());
    }

    static void SavePhoto(const char* name)
    {
        QImage photo(4, 3, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        ASSERT_TRUE(photo.save(s_folder->filePath(QString::fromLatin1(name))));
    }

    // How the log begins to name a photo of the folder passed over.
    static std::string PassedOver(const char* name)
    {
        // The path is the fixture's full path, as Parse passed it.
        return "The photo \"" + s_folder->filePath(QString::fromLatin1(name)).toStdString() +
               "\" named on the command line is passed over: ";
    }

    static bool Logged(const ShellTestSupport::LogCapture& log, const std::string& text)
    {
        const std::vector<std::string> lines = log.Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    static std::string FileName(const Kaleon::CommandLine& line)
    {
        const std::string path = line.inputFile.utf8string();
        // For a path without a slash, find_last_of gives npos and npos + 1 wraps to 0, so the
        // whole path is returned. An empty inputFile gives an empty name.
        return path.substr(path.find_last_of('/') + 1);
    }

    static QTemporaryDir* s_folder;
    // "pipe.jpg" in the folder.
    static TestSupport::WatchedFifo* s_fifo;
};

QTemporaryDir* CommandLineTest::s_folder = nullptr;
TestSupport::WatchedFifo* CommandLineTest::s_fifo = nullptr;

struct Case
{
    const char* name;
    std::vector<std::string> words;
    std::string input;
    std::string tool;
    // input is the expected file name, empty when none is taken; help is whether helpText is
    // non-empty.
    bool help;
};

TEST_F(CommandLineTest, Table)
{
    const Case cases[] = {
        {"help_long", {"--help"}, "", "", true},
        {"help_question_mark", {"-?"}, "", "", true},
        {"help_single_dash", {"-help", "photo.png"}, "photo.png", "", true},
        {"one_file_is_not_checked", {"notes.txt"}, "notes.txt", "", false},
        {"first_openable_of_several", {"notes.txt", "photo.png"}, "photo.png", "", false},
        {"none_openable_of_several", {"notes.txt", "gone.png"}, "", "", false},
        {"fifo_of_several_is_never_opened", {"pipe.jpg", "photo.png"}, "photo.png", "", false},
        {"folder_of_several_is_skipped", {"album.png", "photo.png"}, "photo.png", "", false},
        {"one_fifo_is_not_checked", {"pipe.jpg"}, "pipe.jpg", "", false},
        {"input_option_and_positional", {"--input", "notes.txt", "photo.png"}, "photo.png", "", false},
        {"tool_in_any_case", {"--TOOL", "brush", "photo.png"}, "photo.png", "brush", false},
        {"tool_by_prefix", {"--to", "brush"}, "", "brush", false},
        {"diagnostic_value_is_dropped", {"--test-crash-after", "5", "photo.png"}, "photo.png", "", false},
        {"diagnostic_switch_keeps_photo", {"--test-help", "photo.png"}, "photo.png", "", false},
        {"shared_alias_declared_once", {"--ssl-enable", "photo.png"}, "photo.png", "", false},
        {"unregistered_ignored", {"--zzz", "-xyz", "photo.png"}, "photo.png", "", false},
        {"unregistered_with_value", {"--test-dump-codec-impls=/tmp/dump.txt", "photo.png"}, "photo.png", "", false},
        {"missing_value_takes_no_photo", {"photo.png", "--tool"}, "", "", false},
        {"ambiguous_prefix_takes_no_photo", {"--test-crash", "x", "photo.png"}, "", "", false},
    };
    // SCOPED_TRACE names the failing case in each expectation's report.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Kaleon::CommandLine line = Parse(c.words);
        EXPECT_EQ(c.input, FileName(line));
        EXPECT_EQ(c.tool, line.tool);
        EXPECT_EQ(c.help, !line.helpText.empty());
    }
    // Checked once after every case, since any of them could have opened the FIFO.
    EXPECT_EQ(s_fifo->Readers(), 0) << "the FIFO was opened for reading: its open waits for a writer";
}

TEST_F(CommandLineTest, APhotoAnotherProgramHoldsIsPassedOverOnEachReadOfTheCommandLine)
{
    // The editor reads its command line twice as it starts, before any window shows, the first
    // time quietly for the read-ahead: a sync client's lease on the first photo held the start for
    // the lease-break time, and the photo it then took was the held one. The second read takes
    // the photo the first took without waiting again, also once the holder has let go meanwhile.
    SavePhoto("held.png");
    TestSupport::HeldFile held(QFile::encodeName(s_folder->filePath(QStringLiteral("held.png"))));
    // The quiet read passes the held photo over and takes the next one.
    EXPECT_EQ("photo.png", FileName(Parse({"held.png", "photo.png"}, Reading::Quiet)));
    EXPECT_TRUE(held.Asked()) << "its holder was never told to let go";
    // Released before the logged read, which must still pass the photo over rather than take it
    // now that it is free.
    held.Release();
    const ShellTestSupport::LogCapture log;
    const Kaleon::CommandLine line = Parse({"held.png", "photo.png"});
    EXPECT_EQ("photo.png", FileName(line));
    // The second read logs the reason with the 2 s bound, as the quiet read left it.
    EXPECT_TRUE(Logged(log, PassedOver("held.png") + "another program holds it and did not let go within 2 s"));
    ASSERT_EQ(1U, line.passedOver.size());
    EXPECT_TRUE(line.passedOver[0].held) << "the window would wait for it";
}

// A logout while the check waits for another program to let go of a photo: the check, which runs
// before the event loop that acts on the signal, gives the wait up at once.
TEST_F(CommandLineTest, AnEndSignalGivesUpTheWaitForAHeldPhoto)
{
    // Two rounds: SIGTERM raised before the parse, then SIGTERM sent from another thread once the
    // holder has been asked to let go, that is, during the wait.
    for (const bool whileWaiting : {false, true}) {
        const char* const photo = whileWaiting ? "held-at-signal.png" : "held-after-signal.png";
        SCOPED_TRACE(photo);
        SavePhoto(photo);
        const TestSupport::HeldFile held(QFile::encodeName(s_folder->filePath(QString::fromLatin1(photo))));
        // Built before either signal and destroyed at the end of its round; the check after the
        // loop shows nothing caught outlives it.
        const Kaleon::QuitSignals endSignals;
        if (!whileWaiting) {
            ASSERT_EQ(0, ::raise(SIGTERM));
        }
        std::thread logout([&held, whileWaiting] {
            if (!whileWaiting)
                return;
            // Bounded only so that a check that never opens the photo does not hang the test.
            for (int i = 0; i < 60000 && !held.Asked(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ::kill(::getpid(), SIGTERM);
        });
        const ShellTestSupport::LogCapture log;
        const Kaleon::CommandLine line = Parse({photo, "photo.png"});
        // Joined before the checks, so the signal of the second round has been sent.
        logout.join();
        EXPECT_EQ("photo.png", FileName(line));
        EXPECT_TRUE(Kaleon::QuitSignals::Caught());
        EXPECT_TRUE(Logged(log, PassedOver(photo) + "another program holds it, and the editor is asked to end"))
            << "the wait ran to its bound";
    }
    EXPECT_FALSE(Kaleon::QuitSignals::Caught()) << "a signal outlived the signals' watch";
}

TEST_F(CommandLineTest, EachPhotoPassedOverIsLoggedAndTheFirstIsKeptWhenNoneIsTaken)
{
    const ShellTestSupport::LogCapture log;
    // Four words that fail for different reasons, then the photo to take, then one word after it.
    const Kaleon::CommandLine taken =
        Parse({"notes.txt", "gone.png", "album.png", "pipe.jpg", "photo.png", "later.jpg"});
    EXPECT_EQ("photo.png", FileName(taken));
    std::vector<std::string> passedOver;
    for (const Kaleon::PassedOverPhoto& photo : taken.passedOver) {
        passedOver.push_back(photo.file.utf8string().substr(photo.file.utf8string().find_last_of('/') + 1));
        EXPECT_FALSE(photo.held);
    }
    EXPECT_EQ((std::vector<std::string>{"notes.txt", "gone.png", "album.png", "pipe.jpg"}), passedOver)
        << "the window names them should no photo show";
    // A word after the taken photo is kept without being checked.
    ASSERT_EQ(1U, taken.laterFiles.size()) << "the window may still refuse the photo taken";
    EXPECT_EQ(s_folder->filePath(QStringLiteral("later.jpg")).toStdString(), taken.laterFiles.front().utf8string());
    EXPECT_FALSE(Logged(log, PassedOver("later.jpg"))) << "checked only should the one before it not show";
    EXPECT_TRUE(Logged(log, PassedOver("notes.txt") + "it is no picture the editor can read"));
    EXPECT_TRUE(Logged(log, PassedOver("gone.png") + "it cannot be opened: " + std::strerror(ENOENT)));
    EXPECT_TRUE(Logged(log, PassedOver("album.png") + "it is not a regular file"));
    EXPECT_TRUE(Logged(log, PassedOver("pipe.jpg") + "it is not a regular file"));
    EXPECT_FALSE(Logged(log, PassedOver("photo.png")));

    // Neither word can be taken, so both are passed over in their order.
    const Kaleon::CommandLine none = Parse({"gone.png", "notes.txt"});
    EXPECT_TRUE(none.inputFile.empty());
    ASSERT_EQ(2U, none.passedOver.size()) << "the window names each";
    EXPECT_EQ(s_folder->filePath(QStringLiteral("gone.png")).toStdString(), none.passedOver[0].file.utf8string());
    EXPECT_EQ(s_folder->filePath(QStringLiteral("notes.txt")).toStdString(), none.passedOver[1].file.utf8string());
    EXPECT_FALSE(none.passedOver[0].held);
    EXPECT_TRUE(none.laterFiles.empty());
    // A photo taken at once leaves nothing passed over.
    EXPECT_TRUE(Parse({"photo.png"}).passedOver.empty());
    EXPECT_EQ(s_fifo->Readers(), 0) << "the FIFO was opened for reading: its open waits for a writer";
}

TEST_F(CommandLineTest, FilesOfTheHiddenOptions)
{
    // Both forms of a value: joined with '=' and as the next word.
    const Kaleon::CommandLine line =
        Parse({"--statistic-dump-file=/tmp/stats", "--offline-emulation-file", "/tmp/offline", "photo.png"});
    EXPECT_EQ("/tmp/stats", line.statisticDumpFile);
    EXPECT_EQ("/tmp/offline", line.offlineEmulationFile);
    EXPECT_EQ("photo.png", FileName(line));
}

TEST_F(CommandLineTest, ParseErrorIsLoggedAsWarning)
{
    ShellTestSupport::LogCapture log;
    // --tool with no value is a parse error, and the last logged line must name the option.
    Parse({"--tool"});
    const std::vector<std::string> lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::string::npos, lines.back().find("tool")) << lines.back();
}

TEST_F(CommandLineTest, HelpBoxTextShowsVisibleOptionsOnly)
{
    // Only the visible options appear, with each arg shown as [filename].
    EXPECT_EQ("Allowed options:\n -? [ --help ] show this message\n -i [ --input-file ] [filename] input file\n",
              Kaleon::FormatCommandLineHelp(Parse({"--help"}).helpText).toStdString());
}

TEST(CommandLineHelpTest, OnlyTheWholeWordArgIsReplaced)
{
    // The two leading spaces are dropped, the run of spaces after the argument shrinks to one, and
    // arg becomes [filename].
    EXPECT_EQ("--x [filename] an argument\n", Kaleon::FormatCommandLineHelp("  --x arg     an argument\n").toStdString());
    // The empty line between a and b stays, while the surrounding spaces shrink as the expected
    // string shows.
    EXPECT_EQ("a \n\n b", Kaleon::FormatCommandLineHelp("  a \n\n   b  ").toStdString()) << "line breaks stay";
}

} // namespace
