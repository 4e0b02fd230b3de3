#include "App/SettingsManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

class SettingsManagerTest : public ::testing::Test
{
protected:
    QString File() const { return m_folder.filePath("settings.ini"); }

    // The value as a process that never read the file finds it there: the objects of one
    // process share what QSettings read of a file.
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

// Another process of the program writes the file after this one read it. Two objects of one
// process share what QSettings read, so that process is played by replacing the file, as its
// QSettings does.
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

TEST_F(SettingsManagerTest, OneObjectServesAsEveryManagerKind)
{
    const auto settings = std::make_shared<App::SettingsManager>(File());
    const std::shared_ptr<App::IProductSettingsManager> product = settings;
    const std::shared_ptr<App::IUserSettingsManager> user = settings;
    product->SetString("PartnerName", "shared");
    EXPECT_EQ("shared", user->GetString("PartnerName", ""));
}

} // namespace
