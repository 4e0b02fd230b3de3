#include "App/SettingsManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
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

TEST_F(SettingsManagerTest, OneObjectServesAsEveryManagerKind)
{
    const auto settings = std::make_shared<App::SettingsManager>(File());
    const std::shared_ptr<App::IProductSettingsManager> product = settings;
    const std::shared_ptr<App::IUserSettingsManager> user = settings;
    product->SetString("PartnerName", "shared");
    EXPECT_EQ("shared", user->GetString("PartnerName", ""));
}

} // namespace
