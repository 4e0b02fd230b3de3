#include "App/SettingsManager.h"
#include "TimeApart_p.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class SettingsManagerTest : public ::testing::Test
{
protected:
    QString File() const { return m_folder.filePath("settings.ini"); }

    // The value as QSettings reads it from the text written, in a file that no object of this
    // process has read.
    std::string ValueIn(const QByteArray& written, const char* key)
    {
        const QString copy = m_folder.filePath(QStringLiteral("copy%1.ini").arg(++m_copies));
        QFile file(copy);
        if (!file.open(QIODevice::WriteOnly) || file.write(written) != written.size())
            return "(not copied)";
        file.close();
        return App::SettingsManager(copy).GetString(key, "");
    }

    QTemporaryDir m_folder;
    int m_copies = 0;
};

TEST_F(SettingsManagerTest, ValuesSurviveANewManagerOnTheSameFile)
{
    {
        App::SettingsManager settings(File());
        settings.SetBool("sendStatistics", true);
        settings.SetBool("is_first_show_appstore_statistic", false);
        settings.SetInt("confirm/quit_answer", 1024);
        settings.SetString("PartnerName", "Ünïcode partner");
        settings.SetString("DateOfFirstStart", "7258118400");
    }
    const App::SettingsManager settings(File());
    EXPECT_TRUE(settings.GetBool("sendStatistics", false));
    EXPECT_FALSE(settings.GetBool("is_first_show_appstore_statistic", true));
    EXPECT_EQ(1024, settings.GetInt("confirm/quit_answer", 0));
    EXPECT_EQ("Ünïcode partner", settings.GetString("PartnerName", ""));
    EXPECT_EQ(7258118400, settings.GetInt64("DateOfFirstStart", 0)) << "64-bit values are not truncated";
    EXPECT_TRUE(settings.Contains("PartnerName"));
}

TEST_F(SettingsManagerTest, GettersFallBackToTheDefault)
{
    App::SettingsManager settings(File());
    settings.SetString("text", "not a number");

    EXPECT_FALSE(settings.Contains("missing"));
    EXPECT_TRUE(settings.GetBool("missing", true));
    EXPECT_FALSE(settings.GetBool("text", false)) << "text that is no boolean read as true";
    EXPECT_EQ(7, settings.GetInt("missing", 7));
    EXPECT_EQ(7, settings.GetInt("text", 7));
    EXPECT_EQ(-5, settings.GetInt64("text", -5));
    EXPECT_EQ("default", settings.GetString("missing", "default"));
}

// Values as a person or another program writes them into the file, not as SetBool and SetInt
// store them.
TEST_F(SettingsManagerTest, HandWrittenValuesReadAsStored)
{
    {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write("[General]\n"
                   "negative=-42\n"
                   "capitalTrue=True\n"
                   "upperFalse=FALSE\n"
                   "empty=\n");
    }
    const App::SettingsManager settings(File());
    EXPECT_EQ(-42, settings.GetInt("negative", 7)) << "a negative integer read as the default";
    EXPECT_EQ(-42, settings.GetInt64("negative", 7));
    EXPECT_TRUE(settings.GetBool("negative", false)) << "a non-zero number is true";
    EXPECT_TRUE(settings.GetBool("capitalTrue", false)) << "a capitalised boolean read as the default";
    EXPECT_FALSE(settings.GetBool("upperFalse", true)) << "a capitalised boolean read as the default";
    EXPECT_TRUE(settings.GetBool("empty", true)) << "an empty text read as false, not as the default";
    EXPECT_FALSE(settings.GetBool("empty", false));
}

TEST_F(SettingsManagerTest, RemoveTakesTheWholeGroup)
{
    struct Case {
        const char* fault;
        const char* removed;
    };
    const Case cases[] = {
        {"group_removal_leaves_sub_keys", "Tarsel::App::ColorDialogHelper"},
        {"trailing_slash_not_read_as_the_group", "Tarsel::App::ColorDialogHelper/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        App::SettingsManager settings(File());
        settings.SetInt("Tarsel::App::ColorDialogHelper/ColorsCount", 2);
        settings.SetString("Tarsel::App::ColorDialogHelper/Color0", "#ff0000");
        settings.SetString("Tarsel::App::ColorDialogHelperX", "sibling");
        settings.SetString("PartnerName.OVERRIDE", "once");

        settings.Remove(c.removed);
        EXPECT_FALSE(settings.Contains("Tarsel::App::ColorDialogHelper/ColorsCount"));
        EXPECT_FALSE(settings.Contains("Tarsel::App::ColorDialogHelper/Color0"));
        EXPECT_TRUE(settings.Contains("Tarsel::App::ColorDialogHelperX"));
        EXPECT_TRUE(settings.Contains("PartnerName.OVERRIDE"));
    }
}

TEST_F(SettingsManagerTest, RemovingAnEmptyKeyKeepsEverything)
{
    App::SettingsManager settings(File());
    settings.SetString("PartnerName", "kept");
    settings.Remove("");
    EXPECT_EQ("kept", settings.GetString("PartnerName", ""));
}

// Each value set makes the file be written again (through a lock file and a synced save), and
// a rewrite drops what QSettings does not keep, such as a comment: it shows whether one came.
TEST_F(SettingsManagerTest, AValueSetToWhatTheFileHoldsLeavesTheFileAlone)
{
    const QByteArray written = "; kept unless the file is written again\n"
                               "[General]\n"
                               "text=same\n"
                               "flag=true\n"
                               "capitalFlag=True\n"
                               "number=42\n"
                               "list=a, b\n";
    struct Case
    {
        const char* fault;
        void (*set)(App::SettingsManager&);
        bool rewritten;
    };
    const Case cases[] = {
        {"a text set again rewrites the file", [](App::SettingsManager& s) { s.SetString("text", "same"); }, false},
        {"a boolean set again rewrites the file", [](App::SettingsManager& s) { s.SetBool("flag", true); }, false},
        {"an integer set again rewrites the file", [](App::SettingsManager& s) { s.SetInt("number", 42); }, false},
        {"a new text is not written", [](App::SettingsManager& s) { s.SetString("text", "other"); }, true},
        {"a new key is not written", [](App::SettingsManager& s) { s.SetString("fresh", ""); }, true},
        {"a boolean in another spelling is not written as the setter spells it",
         [](App::SettingsManager& s) { s.SetBool("capitalFlag", true); }, true},
        {"a list taken for the empty text", [](App::SettingsManager& s) { s.SetString("list", ""); }, true},
        {"a value set back within the run is lost",
         [](App::SettingsManager& s) {
             s.SetInt("number", 7);
             s.SetInt("number", 42);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        {
            QFile file(File());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
            file.write(written);
        }
        {
            App::SettingsManager settings(File());
            c.set(settings);
        }
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QByteArray now = file.readAll();
        EXPECT_EQ(c.rewritten, now != written) << now.toStdString();
        const App::SettingsManager reread(File());
        EXPECT_EQ(42, reread.GetInt("number", 0)) << now.toStdString();
    }
}

// Another process of the program writes the file after this one read it, played by replacing
// the file as QSettings does, at the time of the row's choosing.
TEST_F(SettingsManagerTest, AValueSetAfterAnotherProcessWroteTheFileIsWrittenOverIt)
{
    // The event loop, in which QSettings writes what was set.
    int argc = 1;
    char program[] = "AppSupportTests";
    char* argv[] = {program, nullptr};
    const QCoreApplication application(argc, argv);

    const QByteArray atStart = "[General]\n"
                               "lang=en_US\n"
                               "\n"
                               "[MainWindow]\n"
                               "Maximized=false\n";
    struct Case
    {
        const char* fault;
        // What this process sets before the other write, which then keeps the file's size; or
        // nothing.
        void (*before)(App::SettingsManager&);
        QByteArray theirs;
        void (*set)(App::SettingsManager&);
        const char* key;
        const char* expected;
        bool rewritten;
    };
    const Case cases[] = {
        {"the language chosen again is lost to the other process's", nullptr,
         "[General]\nlang=de_DE\n\n[MainWindow]\nMaximized=false\n",
         [](App::SettingsManager& s) { s.SetString("lang", "en_US"); }, "lang", "en_US", true},
        {"the window state at close is lost to the other process's", nullptr,
         "[General]\nlang=en_US\n\n[MainWindow]\nMaximized=true\n",
         [](App::SettingsManager& s) { s.SetBool("MainWindow/Maximized", false); }, "MainWindow/Maximized", "false",
         true},
        {"a value the other process wrote too is written again", nullptr,
         "; kept unless the file is written again\n[General]\nlang=de_DE\n",
         [](App::SettingsManager& s) { s.SetString("lang", "de_DE"); }, "lang", "de_DE", false},
        {"an unchanged value written brings back the other process's older language", nullptr,
         "[General]\nlang=de_DE\n\n[MainWindow]\nMaximized=false\n",
         [](App::SettingsManager& s) { s.SetBool("MainWindow/Maximized", false); }, "lang", "de_DE", false},
        {"a removal brings back the other process's older language", nullptr,
         "[General]\nlang=de_DE\n\n[MainWindow]\nMaximized=false\n",
         [](App::SettingsManager& s) { s.Remove("MainWindow/Maximized"); }, "lang", "de_DE", true},
        {"after this process set a value the file held the language chosen again is lost to the other process's",
         [](App::SettingsManager& s) { s.SetString("lang", "en_US"); },
         "[General]\nlang=de_DE\n\n[MainWindow]\nMaximized=false\n",
         [](App::SettingsManager& s) { s.SetString("lang", "en_US"); }, "lang", "en_US", true},
        {"after this process's own write the language chosen again is lost to the other process's",
         [](App::SettingsManager& s) { s.SetInt("x", 2); },
         "[General]\nlang=de_DE\nx=2\n\n[MainWindow]\nMaximized=false\n",
         [](App::SettingsManager& s) { s.SetString("lang", "en_US"); }, "lang", "en_US", true},
    };
    // The other write at another time than the file had, or (a write within the clock's
    // resolution) at the same time or within the same millisecond, which QSettings alone cannot
    // tell from no write.
    enum class When { Later, SameTime, SameMillisecond };
    const std::pair<When, const char*> whens[] = {
        {When::Later, ""},
        {When::SameTime, ", written at the file's time"},
        {When::SameMillisecond, ", written within the file's millisecond"},
    };
    const timespec earlier{::time(nullptr) - 3600, 0};
    const timespec later{::time(nullptr) - 60, 0};
    for (const Case& c : cases) {
        for (const auto& [when, variant] : whens) {
            SCOPED_TRACE(std::string(c.fault) + variant);
            const QByteArray name = QFile::encodeName(File());
            const timespec startTimes[2] = {earlier, earlier};
            {
                QFile file(File());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                file.write(atStart);
            }
            ASSERT_EQ(0, ::utimensat(AT_FDCWD, name.constData(), startTimes, 0));
            {
                App::SettingsManager settings(File());
                ASSERT_EQ("en_US", settings.GetString("lang", ""));
                if (c.before) {
                    c.before(settings);
                    QCoreApplication::processEvents();
                }
                struct stat status{};
                ASSERT_EQ(0, ::stat(name.constData(), &status));
                if (c.before) {
                    ASSERT_EQ(c.theirs.size(), status.st_size) << "the other write does not keep the size";
                }
                QSaveFile file(File());
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(c.theirs);
                ASSERT_TRUE(file.commit());
                timespec theirTime = later;
                if (when == When::SameTime) {
                    theirTime = status.st_mtim;
                } else if (when == When::SameMillisecond) {
                    constexpr long kNsPerMs = 1000000;
                    constexpr long kShift = 400000;
                    theirTime = status.st_mtim;
                    theirTime.tv_nsec += theirTime.tv_nsec % kNsPerMs < kNsPerMs - kShift ? kShift : -kShift;
                }
                const timespec theirTimes[2] = {theirTime, theirTime};
                ASSERT_EQ(0, ::utimensat(AT_FDCWD, name.constData(), theirTimes, 0));
                c.set(settings);
            }
            QFile file(File());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray now = file.readAll();
            EXPECT_EQ(c.rewritten, now != c.theirs) << now.toStdString();
            EXPECT_EQ(c.expected, ValueIn(now, c.key)) << now.toStdString();
        }
    }
}

// Changes this process has not yet written stay what it reads when another program writes the
// file meanwhile, and its write keeps both.
TEST_F(SettingsManagerTest, ChangesNotYetWrittenOutliveAnotherWrite)
{
    struct Case
    {
        const char* fault;
        void (*theirs)(const QString& file);
    };
    const Case cases[] = {
        {"a write through QSettings elsewhere takes this process's changes back",
         [](const QString& file) {
             QSettings settings(file, QSettings::IniFormat);
             settings.setValue("lang", "de_DE");
         }},
        {"another manager's write takes this process's changes back",
         [](const QString& file) { App::SettingsManager(file).SetString("lang", "de_DE"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        {
            QFile file(File());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[General]\nlang=en_US\nnumber=1\ngone=yes\n");
        }
        {
            App::SettingsManager settings(File());
            ASSERT_EQ("en_US", settings.GetString("lang", ""));
            // Not written before the event loop runs or the manager goes.
            settings.SetString("fresh", "mine");
            settings.SetInt("number", 2);
            settings.Remove("gone");
            c.theirs(File());
            EXPECT_EQ("de_DE", settings.GetString("lang", "")) << "the other write is not read";
            EXPECT_EQ("mine", settings.GetString("fresh", ""));
            EXPECT_EQ(2, settings.GetInt("number", 0));
            EXPECT_FALSE(settings.Contains("gone"));
        }
        const App::SettingsManager written(File());
        EXPECT_EQ("de_DE", written.GetString("lang", ""));
        EXPECT_EQ("mine", written.GetString("fresh", ""));
        EXPECT_EQ(2, written.GetInt("number", 0));
        EXPECT_FALSE(written.Contains("gone"));
    }
}

// What one process does with the settings file, in a row of the test below.
enum class Act
{
    Open,      // makes its settings manager, which reads the file
    OpenPlain, // makes a QSettings of the file instead, which reads it too
    Set,       // sets the text key to value
    Write,     // runs its event loop, in which the settings manager and QSettings write
    Expect,    // reads key (QSettings after a sync) and answers whether it holds value
    Mark,      // the test itself: notes the file's time of modification
    Restamp,   // the test itself: gives the file the time noted, as a coarse file clock would
};

struct Step
{
    // Process 'A', 'B' or 'P', '*' for A and B at once, or 'T' for the test itself.
    char who;
    Act act;
    const char* key = "";
    const char* value = "";
};

// A process of its own, forked, that does the steps it is sent one at a time and answers each.
class StepProcess
{
public:
    StepProcess(const QString& file, const std::vector<Step>& steps)
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        std::fflush(nullptr);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            std::_Exit(Serve(file, steps, toChild[0], fromChild[1]));
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_to = toChild[1];
        m_from = fromChild[0];
    }
    ~StepProcess() { Finish(); }
    StepProcess(const StepProcess&) = delete;
    StepProcess& operator=(const StepProcess&) = delete;

    void Send(int step) { m_sent = m_pid > 0 && ::write(m_to, &step, sizeof step) == sizeof step; }

    // Whether the step sent was done as it should.
    bool Answer()
    {
        // Only a process that hangs (on a lock, say) takes that long.
        constexpr int kHangMs = 60000;
        pollfd ready{m_from, POLLIN, 0};
        char answer = 0;
        if (!m_sent || ::poll(&ready, 1, kHangMs) != 1 || ::read(m_from, &answer, 1) != 1) {
            m_hung = true;
            return false;
        }
        return answer == '1';
    }

    // Ends the process; whether it ended well.
    bool Finish()
    {
        if (m_pid <= 0)
            return false;
        Send(-1);
        if (m_hung)
            ::kill(m_pid, SIGKILL);
        ::close(m_to);
        ::close(m_from);
        int status = 0;
        const bool waited = ::waitpid(m_pid, &status, 0) == m_pid;
        m_pid = 0;
        return waited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    static int Serve(const QString& file, const std::vector<Step>& steps, int in, int out)
    {
        int argc = 1;
        char program[] = "AppSupportTests";
        char* argv[] = {program, nullptr};
        const QCoreApplication application(argc, argv);
        std::unique_ptr<App::SettingsManager> manager;
        std::unique_ptr<QSettings> plain;
        int index = 0;
        while (::read(in, &index, sizeof index) == sizeof index && index >= 0) {
            const Step& step = steps.at(static_cast<std::size_t>(index));
            bool done = true;
            switch (step.act) {
            case Act::Open:
                manager = std::make_unique<App::SettingsManager>(file);
                manager->Contains(step.key);
                break;
            case Act::OpenPlain:
                plain = std::make_unique<QSettings>(file, QSettings::IniFormat);
                break;
            case Act::Set:
                if (manager)
                    manager->SetString(step.key, step.value);
                else
                    plain->setValue(step.key, step.value);
                break;
            case Act::Write:
                QCoreApplication::processEvents();
                break;
            case Act::Expect:
                if (plain)
                    plain->sync();
                done = (manager ? manager->GetString(step.key, "") : plain->value(step.key).toString().toStdString())
                    == step.value;
                break;
            case Act::Mark:
            case Act::Restamp:
                done = false;
                break;
            }
            const char answer = done ? '1' : '0';
            if (::write(out, &answer, 1) != 1)
                break;
        }
        return 0;
    }

    pid_t m_pid = -1;
    int m_to = -1;
    int m_from = -1;
    bool m_sent = false;
    bool m_hung = false;
};

// Processes of the program, and other programs with QSettings, share the settings file: each
// write keeps what the others wrote, whenever they wrote it, and each read sees it.
TEST_F(SettingsManagerTest, ProcessesSharingTheFileLoseNoValue)
{
    const QByteArray atStart = "[General]\nlang=en_US\n";
    struct Case
    {
        const char* fault;
        std::vector<Step> steps;
        std::map<std::string, std::string> expected;
    };
    // A's and B's last writes lie within two seconds and keep the file's size, as at the restart
    // of the editor, where the new process starts before the old one has saved.
    const std::vector<Step> secondManagerWrites = {
        {'B', Act::Open},
        {'B', Act::Set, "lang", "de_DE"},
        {'B', Act::Write},
        {'B', Act::Set, "lang", "de_DE"},
    };
    const auto then = [](std::vector<Step> first, const std::vector<Step>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    const std::vector<Step> firstManagerWritesAndSets = {
        {'A', Act::Open}, {'A', Act::Set, "x", "2"}, {'A', Act::Write}, {'A', Act::Set, "y", "5"},
    };
    const Case cases[] = {
        {"a manager that wrote before writes its old copy over another process's value",
         then(then(firstManagerWritesAndSets, secondManagerWrites), {{'A', Act::Write}}),
         {{"lang", "de_DE"}, {"x", "2"}, {"y", "5"}}},
        {"QSettings elsewhere is shown a file's state it read before and writes its old copy over the value",
         then(then({{'A', Act::Open}, {'A', Act::Set, "x", "2"}, {'A', Act::Write}, {'A', Act::Set, "x", "2"},
                    {'P', Act::OpenPlain}},
                   secondManagerWrites),
              {{'P', Act::Set, "y", "5"}, {'P', Act::Write}}),
         {{"lang", "de_DE"}, {"x", "2"}, {"y", "5"}}},
        {"a write within the file's millisecond goes unseen",
         then(then(firstManagerWritesAndSets, {{'T', Act::Mark}}),
              {{'B', Act::Open},
               {'B', Act::Set, "lang", "de_DE"},
               {'B', Act::Write},
               {'T', Act::Restamp},
               {'A', Act::Expect, "lang", "de_DE"},
               {'A', Act::Write}}),
         {{"lang", "de_DE"}, {"x", "2"}, {"y", "5"}}},
        {"a value QSettings wrote elsewhere is lost to a manager's pending one",
         {{'A', Act::Open},
          {'A', Act::Set, "y", "5"},
          {'P', Act::OpenPlain},
          {'P', Act::Set, "lang", "de_DE"},
          {'P', Act::Write},
          {'A', Act::Expect, "lang", "de_DE"},
          {'A', Act::Write}},
         {{"lang", "de_DE"}, {"y", "5"}}},
        {"two writes at the same moment lose one",
         {{'A', Act::Open}, {'A', Act::Set, "x", "2"}, {'B', Act::Open}, {'B', Act::Set, "y", "5"}, {'*', Act::Write}},
         {{"lang", "en_US"}, {"x", "2"}, {"y", "5"}}},
        {"another process's write is read late",
         {{'A', Act::Open},
          {'P', Act::OpenPlain},
          {'B', Act::Open},
          {'B', Act::Set, "lang", "de_DE"},
          {'B', Act::Write},
          {'A', Act::Expect, "lang", "de_DE"},
          {'P', Act::Expect, "lang", "de_DE"},
          {'A', Act::Set, "lang", "fr_FR"},
          {'A', Act::Write},
          {'B', Act::Expect, "lang", "fr_FR"},
          {'P', Act::Expect, "lang", "fr_FR"}},
         {{"lang", "fr_FR"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        {
            QFile file(File());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(atStart);
        }
        const QByteArray name = QFile::encodeName(File());
        std::map<char, std::unique_ptr<StepProcess>> processes;
        timespec marked{};
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i + 1));
            struct stat status{};
            if (step.act == Act::Mark) {
                ASSERT_EQ(0, ::stat(name.constData(), &status));
                marked = status.st_mtim;
                continue;
            }
            if (step.act == Act::Restamp) {
                const timespec times[2] = {marked, marked};
                ASSERT_EQ(0, ::utimensat(AT_FDCWD, name.constData(), times, 0));
                continue;
            }
            const std::string who = step.who == '*' ? "AB" : std::string(1, step.who);
            for (const char w : who) {
                auto& process = processes[w];
                if (!process)
                    process = std::make_unique<StepProcess>(File(), c.steps);
                process->Send(static_cast<int>(i));
            }
            for (const char w : who)
                EXPECT_TRUE(processes[w]->Answer()) << w << " did not do the step as it should";
        }
        for (auto& [who, process] : processes)
            EXPECT_TRUE(process->Finish()) << who << " did not end well";

        const QStringList left = QDir(m_folder.path()).entryList({QStringLiteral("settings.ini*")}, QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_EQ("settings.ini", left.join(' ').toStdString()) << "a copy or a lock file is left";
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray now = file.readAll();
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(value, ValueIn(now, key.c_str())) << key << " in\n" << now.toStdString();
    }
}

// A write puts a new file in place of the old one, as QSettings does: with the old one's
// permissions, or those QSettings gives a file it makes, and at the end of a link.
TEST_F(SettingsManagerTest, AWriteKeepsTheFilesPermissionsAndLink)
{
    struct Case
    {
        const char* fault;
        // The file's permissions before the write, or none: no file.
        std::optional<mode_t> permissions;
        bool link;
    };
    const Case cases[] = {
        {"a private file is made readable to others", 0600, false},
        {"a file for the group loses its permissions", 0640, false},
        {"a new file gets other permissions than QSettings gives one", std::nullopt, false},
        {"the link is replaced by a file", 0600, true},
    };
    const auto permissionsOf = [](const QString& name) {
        struct stat status{};
        return ::stat(QFile::encodeName(name).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const QString folder = m_folder.filePath(QString::number(++round));
        ASSERT_TRUE(QDir().mkpath(folder + "/target"));
        const QString name = folder + "/settings.ini";
        const QString target = c.link ? folder + "/target/settings.ini" : name;
        if (c.permissions) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[General]\nlang=en_US\n");
            file.close();
            ASSERT_EQ(0, ::chmod(QFile::encodeName(target).constData(), *c.permissions));
        }
        if (c.link) {
            ASSERT_TRUE(QFile::link(target, name));
        }
        mode_t expected = c.permissions.value_or(0);
        if (!c.permissions) {
            const QString made = folder + "/made.ini";
            QSettings(made, QSettings::IniFormat).setValue("lang", "de_DE");
            expected = permissionsOf(made);
        }

        App::SettingsManager(name).SetString("lang", "de_DE");

        EXPECT_EQ(c.link, QFileInfo(name).isSymLink());
        EXPECT_EQ(expected, permissionsOf(target));
        EXPECT_EQ("de_DE", App::SettingsManager(name).GetString("lang", ""));
    }
}

// The temporary folder takes no file: a file stands in its place, as a full /tmp would refuse
// one (a read-only folder does not refuse root, who runs the tests), or it is missing.
class UnusableTemporaryFolder
{
public:
    explicit UnusableTemporaryFolder(const QString& path, bool missing = false)
        : m_saved(qgetenv("TMPDIR")), m_had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        QFile stand(path);
        m_made = missing ? !stand.exists() : stand.open(QIODevice::WriteOnly);
        qputenv("TMPDIR", QFile::encodeName(path));
    }
    ~UnusableTemporaryFolder()
    {
        if (m_had)
            qputenv("TMPDIR", m_saved);
        else
            qunsetenv("TMPDIR");
    }
    UnusableTemporaryFolder(const UnusableTemporaryFolder&) = delete;
    UnusableTemporaryFolder& operator=(const UnusableTemporaryFolder&) = delete;

    bool Made() const { return m_made; }

private:
    const QByteArray m_saved;
    const bool m_had;
    bool m_made = false;
};

// The settings are the file's whatever TMPDIR holds; and a value set is written when the file
// holds another, however a read went.
TEST_F(SettingsManagerTest, SettingsAreReadWhenTheTemporaryFolderTakesNoFile)
{
    const QByteArray users = "[General]\nDateOfFirstStart=1700000000\nlang=de_DE\n";
    const auto writeFile = [this](const QByteArray& text) {
        QSaveFile file(File());
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
    };
    const auto fileValue = [this](const char* key) {
        QFile file(File());
        return file.open(QIODevice::ReadOnly) ? ValueIn(file.readAll(), key) : std::string("(no file)");
    };
    const QString stand = m_folder.filePath(QStringLiteral("not-a-folder"));

    {
        SCOPED_TRACE("every value reads as its default");
        ASSERT_TRUE(writeFile(users));
        const UnusableTemporaryFolder unusable(stand);
        ASSERT_TRUE(unusable.Made());
        const App::SettingsManager settings(File());
        EXPECT_EQ(1700000000, settings.GetInt64("DateOfFirstStart", 0));
        EXPECT_EQ("de_DE", settings.GetString("lang", "en_US"));
        EXPECT_TRUE(settings.Contains("lang"));
    }
    {
        SCOPED_TRACE("the time of this start is written over the first start's");
        ASSERT_TRUE(writeFile(users));
        {
            const UnusableTemporaryFolder unusable(stand);
            App::SettingsManager settings(File());
            // What the editor does at a start.
            if (settings.GetInt64("DateOfFirstStart", 0) == 0)
                settings.SetString("DateOfFirstStart", std::to_string(::time(nullptr)));
        }
        EXPECT_EQ("1700000000", fileValue("DateOfFirstStart"));
    }
    {
        SCOPED_TRACE("a value set to what a read that failed gave is not written");
        ASSERT_TRUE(writeFile("[General]\nlang=en_US\n"));
        {
            App::SettingsManager settings(File());
            ASSERT_EQ("en_US", settings.GetString("lang", ""));
            // Another process chooses another language.
            ASSERT_TRUE(writeFile(users));
            const UnusableTemporaryFolder unusable(stand);
            EXPECT_EQ("de_DE", settings.GetString("lang", "en_US"));
            settings.SetString("lang", "en_US");
        }
        EXPECT_EQ("en_US", fileValue("lang"));
    }
}

// Whatever TMPDIR holds, a value another program wrote is read: also one written at the file's
// time and size, which QSettings takes for the state it read before when it reads the file itself.
TEST_F(SettingsManagerTest, AnotherProgramsValueIsReadWhenTheTemporaryFolderTakesNoFile)
{
    struct Case
    {
        const char* fault;
        const char* temporaryFolder;
        bool missing;
    };
    const Case cases[] = {
        {"with a file for a temporary folder the value read before is read again", "not-a-folder", false},
        {"with a missing temporary folder the value read before is read again", "no-such-folder/tmp", true},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A file of its own, which QSettings has not read in an earlier row.
        const QString settingsFile = m_folder.filePath(QStringLiteral("settings%1.ini").arg(++round));
        const auto writeFile = [&settingsFile](const QByteArray& text, const timespec& time) {
            QSaveFile file(settingsFile);
            const timespec times[2] = {time, time};
            return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit()
                && ::utimensat(AT_FDCWD, QFile::encodeName(settingsFile).constData(), times, 0) == 0;
        };
        const timespec then{::time(nullptr) - 60, 0};
        const UnusableTemporaryFolder unusable(m_folder.filePath(QString::fromLatin1(c.temporaryFolder)), c.missing);
        ASSERT_TRUE(unusable.Made());
        ASSERT_TRUE(writeFile("[General]\nlang=en_US\n", then));
        const App::SettingsManager settings(settingsFile);
        ASSERT_EQ("en_US", settings.GetString("lang", ""));

        // Copied in with its time kept, as "cp -p" or "rsync -t" do.
        ASSERT_TRUE(writeFile("[General]\nlang=de_DE\n", then));
        EXPECT_EQ("de_DE", settings.GetString("lang", ""));
    }
}

// Where no file can be made in memory either (a kernel without memfd_create, here refused by a
// filter), the settings are read from the file itself.
TEST_F(SettingsManagerTest, SettingsAreReadWhenNoCopyCanBeMadeAnywhere)
{
    {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nDateOfFirstStart=1700000000\nlang=de_DE\n");
    }
    const QString stand = m_folder.filePath(QStringLiteral("not-a-folder"));
    std::fflush(nullptr);
    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        sock_filter refuseMemoryFiles[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_memfd_create, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        const sock_fprog program{static_cast<unsigned short>(std::size(refuseMemoryFiles)), refuseMemoryFiles};
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0
            || ::memfd_create("refused", 0) >= 0)
            std::_Exit(2);
        const UnusableTemporaryFolder unusable(stand);
        const App::SettingsManager settings(File());
        const bool read = unusable.Made() && settings.GetInt64("DateOfFirstStart", 0) == 1700000000
            && settings.GetString("lang", "") == "de_DE";
        std::_Exit(read ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(reader, ::waitpid(reader, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(2, WEXITSTATUS(status)) << "memory files are not refused";
    EXPECT_EQ(0, WEXITSTATUS(status)) << "the values read are the defaults";
}

// A write puts the new file at a later time than the file it replaces, so that no QSettings
// elsewhere takes it for a state it read before: also when the file's time is ahead of the clock,
// as an earlier write that set its time forward leaves it.
TEST_F(SettingsManagerTest, AWriteNeverGoesBackInTime)
{
    const QByteArray name = QFile::encodeName(File());
    for (const int aheadMs : {1, 1500}) {
        SCOPED_TRACE("the file's time " + std::to_string(aheadMs) + " ms ahead of the clock");
        {
            QFile file(File());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[General]\nlang=en_US\n");
        }
        timespec ahead{};
        ASSERT_EQ(0, ::clock_gettime(CLOCK_REALTIME, &ahead));
        const std::int64_t aheadNs = (std::int64_t{ahead.tv_sec} * 1000 + aheadMs) * 1000000 + ahead.tv_nsec % 1000000;
        const timespec time{aheadNs / 1000000000, aheadNs % 1000000000};
        const timespec times[2] = {time, time};
        ASSERT_EQ(0, ::utimensat(AT_FDCWD, name.constData(), times, 0));
        struct stat before{};
        ASSERT_EQ(0, ::stat(name.constData(), &before));

        App::SettingsManager(File()).SetString("lang", "de_DE");

        struct stat after{};
        ASSERT_EQ(0, ::stat(name.constData(), &after));
        const auto ms = [](const timespec& t) { return std::int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1000000; };
        EXPECT_GT(ms(after.st_mtim), ms(before.st_mtim));
        EXPECT_EQ("de_DE", App::SettingsManager(File()).GetString("lang", ""));
    }
}

// The time a new state of the file gets, on file systems that keep times to the nanosecond, to
// the second, or to two seconds (FAT): a later millisecond than the state it replaces, set
// rather than waited for.
TEST(TimeApartTest, ANewStateGetsTheFirstLaterTimeTheFileSystemKeeps)
{
    constexpr std::int64_t kMs = App::Detail::kNsPerMs;
    constexpr std::int64_t kSecond = 1000 * kMs;
    constexpr std::int64_t kReplaced = 1700000000 * kSecond; // a whole second, as every clock keeps
    struct Case
    {
        const char* fault;
        std::int64_t resolution;
        std::int64_t own;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"a later time of its own is set again", 1, kReplaced + 5 * kMs, kReplaced + 5 * kMs},
        {"a state within the millisecond is not told apart", 1, kReplaced + kMs / 2, kReplaced + kMs},
        {"a state within the second on a one-second clock is not told apart", kSecond, kReplaced, kReplaced + kSecond},
        {"a state within two seconds on FAT is not told apart", 2 * kSecond, kReplaced, kReplaced + 2 * kSecond},
        {"a time of its own behind the file's goes back", 1, kReplaced - 700 * kMs, kReplaced + kMs},
        {"a file system that keeps no time is taken to have kept one", 0, kReplaced, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::optional<std::int64_t> kept;
        const App::Detail::SetModified set = [&c, &kept](std::int64_t ns) -> std::optional<std::int64_t> {
            if (c.resolution == 0)
                return std::nullopt;
            kept = ns / c.resolution * c.resolution;
            return kept;
        };
        const std::optional<std::int64_t> time = App::Detail::TimeApart(c.own, kReplaced, set);
        EXPECT_EQ(c.expected, time);
        if (time && *time != c.own) {
            EXPECT_EQ(kept, time) << "the time answered is not the one the file has";
        }
    }
}

// The entries beside the settings file, but for the file itself.
QStringList Beside(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.removeAll(QStringLiteral("settings.ini"));
    return names;
}

// Sets the times of the entries back, as a person's files beside the settings file may be.
void SetBack(const QString& folder, const QStringList& names, int seconds)
{
    const timespec then{::time(nullptr) - seconds, 0};
    const timespec times[2] = {then, then};
    for (const QString& name : names)
        ::utimensat(AT_FDCWD, QFile::encodeName(QDir(folder).filePath(name)).constData(), times, AT_SYMLINK_NOFOLLOW);
}

// The write end of the pipe on which a writer says it stopped.
int s_stoppedWriter = -1;

// Runs a writer of file in a process of its own and kills it at its first call, while it writes, of
// one of the system calls, before the call is made: it leaves what a writer killed there leaves.
// Whether it got there.
bool KillWriterAt(const QString& file, const std::vector<long>& calls)
{
    int stopped[2];
    if (::pipe(stopped) != 0)
        return false;
    std::fflush(nullptr);
    const pid_t writer = ::fork();
    if (writer == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(stopped[0]);
        s_stoppedWriter = stopped[1];
        std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
        for (const long call : calls) {
            filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<__u32>(call), 0, 1));
            filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP));
        }
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
        const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
        struct sigaction trapped{};
        trapped.sa_handler = [](int) {
            const char at = 1;
            if (::write(s_stoppedWriter, &at, 1) == 1)
                ::raise(SIGSTOP);
            std::_Exit(3);
        };
        {
            App::SettingsManager settings(file);
            // Read before the calls are caught, as a read may make them too.
            settings.Contains("lang");
            if (::sigaction(SIGSYS, &trapped, nullptr) != 0 || ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0
                || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
                std::_Exit(2);
            // Written as the manager goes.
            settings.SetString("lang", "de_DE");
        }
        std::_Exit(0);
    }
    ::close(stopped[1]);
    // Only a writer that hangs takes that long.
    constexpr int kHangMs = 60000;
    pollfd ready{stopped[0], POLLIN, 0};
    char at = 0;
    const bool reached = writer > 0 && ::poll(&ready, 1, kHangMs) == 1 && ::read(stopped[0], &at, 1) == 1;
    ::close(stopped[0]);
    if (writer > 0) {
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
    }
    return reached;
}

// Takes the lock file name in a process of its own that ends without letting go of it, as QLockFile
// leaves a lock when it is killed; whether it took it.
bool LeaveLock(const QString& name)
{
    std::fflush(nullptr);
    const pid_t holder = ::fork();
    if (holder == 0) {
        QLockFile lock(name);
        std::_Exit(lock.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    return holder > 0 && ::waitpid(holder, &status, 0) == holder && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Processes killed while they write the settings leave copies, lock files and temporary files:
// the next write removes them once they are a minute old, and leaves them while they are younger.
TEST_F(SettingsManagerTest, AWriteRemovesWhatKilledWritersLeft)
{
    const auto killedAt = [](std::vector<long> calls) {
        return [calls](const QString& file) { return KillWriterAt(file, calls); };
    };
    const auto copying = killedAt({SYS_fchmod});
    const auto renaming = killedAt({
#ifdef SYS_rename
        SYS_rename,
#endif
        SYS_renameat, SYS_renameat2});
    const auto removing = killedAt({
#ifdef SYS_unlink
        SYS_unlink,
#endif
        SYS_unlinkat});
    // A writer killed as it let go of the side lock it took to remove a killed writer's lock.
    const auto sideLock = [](const QString& file) { return LeaveLock(file + QStringLiteral(".lock.rmlock")); };
    const QString copy = QStringLiteral("settings\\.ini\\.[A-Za-z0-9]{6}\\.saving");
    struct Case
    {
        const char* fault;
        // What each process in turn does before it is killed; whether it got there.
        std::vector<std::function<bool(const QString&)>> killed;
        // What they leave: a pattern for each name.
        QStringList left;
    };
    const Case cases[] = {
        {"a copy the file was copied into is left", {copying}, {copy, QStringLiteral("settings\\.ini\\.lock")}},
        {"a copy QSettings saved into is left with its lock file and temporary file",
         {renaming},
         {copy, copy + QStringLiteral("\\.lock"), copy + QStringLiteral("\\.[A-Za-z0-9]{6}")}},
        {"a copy QSettings saved is left with its lock file", {removing}, {copy, copy + QStringLiteral("\\.lock")}},
        {"a copy is left by a writer killed while it took a killed writer's lock",
         {renaming, removing},
         {copy, QStringLiteral("settings\\.ini\\.lock\\.rmlock")}},
        {"a side lock is left", {sideLock}, {QStringLiteral("settings\\.ini\\.lock\\.rmlock")}},
    };
    int round = 0;
    for (const Case& c : cases) {
        for (const bool old : {true, false}) {
            SCOPED_TRACE(std::string(c.fault) + (old ? "" : ", within the minute"));
            const QString folder = m_folder.filePath(QString::number(++round));
            const QString name = folder + QStringLiteral("/settings.ini");
            {
                ASSERT_TRUE(QDir().mkpath(folder));
                QFile file(name);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("[General]\nlang=en_US\n");
            }
            for (const auto& killed : c.killed) {
                ASSERT_TRUE(killed(name)) << "a process did not get where it is killed";
            }
            const QStringList left = Beside(folder);
            for (const QString& pattern : c.left) {
                ASSERT_FALSE(left.filter(QRegularExpression(QRegularExpression::anchoredPattern(pattern))).isEmpty())
                    << pattern.toStdString() << " is not among " << left.join(' ').toStdString();
            }
            if (old)
                SetBack(folder, left, 120);

            App::SettingsManager(name).SetString("lang", "fr_FR");

            // QLockFile itself takes a killed writer's settings lock, with the side lock beside it.
            QStringList kept = old ? QStringList() : left;
            if (kept.removeAll(QStringLiteral("settings.ini.lock")) > 0)
                kept.removeAll(QStringLiteral("settings.ini.lock.rmlock"));
            EXPECT_EQ(kept.join(' ').toStdString(), Beside(folder).join(' ').toStdString())
                << "left by the killed writers: " << left.join(' ').toStdString();
            EXPECT_EQ("fr_FR", App::SettingsManager(name).GetString("lang", ""));
        }
    }
}

// What a write finds beside the settings file and must leave: another process's copy while it
// writes, and files that are not a write's at all.
TEST_F(SettingsManagerTest, AWriteLeavesWhatIsNotAKilledWritersCopy)
{
    {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[General]\nlang=en_US\n");
    }
    struct Case
    {
        const char* fault;
        const char* name;
        bool old;
    };
    const Case cases[] = {
        {"a person's backup of the file is taken for a copy", "settings.ini.backup", true},
        {"a person's copy of the file is taken for a copy", "settings.ini.bak", true},
        {"an editor's backup is taken for a copy", "settings.ini~", true},
        {"another file's copy is taken for this file's", "other.ini.AbCdEf.saving", true},
        {"a folder is taken for a copy", "settings.ini.AbCdEf.saving.d", true},
        {"a copy made within the minute is taken for a killed writer's", "settings.ini.GhIjKl.saving", false},
        {"the lock file of a copy made within the minute is removed", "settings.ini.GhIjKl.saving.lock", false},
    };
    for (const Case& c : cases) {
        const QString path = m_folder.filePath(QString::fromLatin1(c.name));
        if (path.endsWith(QLatin1String(".d"))) {
            ASSERT_TRUE(QDir().mkpath(path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[General]\nlang=fr_FR\n");
        }
    }
    // A process that writes the settings now: it holds its copy's lock, a minute old or not.
    const QString held = m_folder.filePath(QStringLiteral("settings.ini.MnOpQr.saving"));
    {
        QFile copy(held);
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    }
    int ready[2];
    int release[2];
    ASSERT_EQ(0, ::pipe(ready));
    ASSERT_EQ(0, ::pipe(release));
    std::fflush(nullptr);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        QLockFile lock(held + QStringLiteral(".lock"));
        const char answer = lock.tryLock(0) ? '1' : '0';
        char done = 0;
        if (::write(ready[1], &answer, 1) == 1)
            (void)!::read(release[0], &done, 1);
        std::_Exit(0);
    }
    char answer = 0;
    ASSERT_EQ(1, ::read(ready[0], &answer, 1));
    ASSERT_EQ('1', answer);
    QStringList old;
    for (const Case& c : cases)
        if (c.old)
            old << QString::fromLatin1(c.name);
    old << QStringLiteral("settings.ini.MnOpQr.saving") << QStringLiteral("settings.ini.MnOpQr.saving.lock");
    SetBack(m_folder.path(), old, 120);

    App::SettingsManager(File()).SetString("lang", "de_DE");

    const char done = 1;
    EXPECT_EQ(1, ::write(release[1], &done, 1));
    int status = 0;
    EXPECT_EQ(writer, ::waitpid(writer, &status, 0));
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);
    for (const Case& c : cases)
        EXPECT_TRUE(QFileInfo::exists(m_folder.filePath(QString::fromLatin1(c.name)))) << c.fault;
    EXPECT_TRUE(QFileInfo::exists(held)) << "a living writer's copy is removed";
    EXPECT_EQ("de_DE", App::SettingsManager(File()).GetString("lang", ""));
}

TEST_F(SettingsManagerTest, OneObjectServesAsEveryManagerKind)
{
    const auto settings = std::make_shared<App::SettingsManager>(File());
    const std::shared_ptr<App::IProductSettingsManager> product = settings;
    const std::shared_ptr<App::IUserSettingsManager> user = settings;
    product->SetString("PartnerName", "shared");
    EXPECT_EQ("shared", user->GetString("PartnerName", ""));
}

} // namespace
