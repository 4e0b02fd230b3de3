/*
 * Tests configuration-file parsing, version text conversion, customization loading, settings-file
 * naming and persistence, and first-launch detection. Tests that write settings derive from
 * IsolatedFoldersTest. Before each test it points HOME and the XDG configuration and data folders
 * at a temporary folder, so QStandardPaths locations resolve inside it.
 */
#include "App/ConfigFile.h"
#include "App/CustomizationManager.h"
#include "App/LaunchTypeProcessor.h"
#include "App/SettingsManagers.h"
#include "Core/VersionUtil.h"
#include "Time/ClockFactory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unistd.h>

#include <fstream>

namespace {

// The ofstream is a temporary, so it is flushed and closed at the end of this statement, before
// any later line reads the file.
void Write(const QString& file, const std::string& text)
{
    std::ofstream(QFile::encodeName(file).toStdString()) << text;
}

TEST(ConfigFileTest, ReadsKeyValueLinesAsPlainData)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("custom.ini");
    // The input holds '#' and ';' comments, a section header, padding with CRLF, a value
    // containing '=', a repeated key, an empty value, a line without '=' and an unexpanded
    // variable.
    Write(file, "# comment\n; another\n[section]\n  GetProductName =  Kaleon Pro  \r\n"
                "list=a,b,c\nformula=x=1\nGetProductName=Later\nempty=\nno equals sign\nhome=$HOME\n");
    const App::ConfigFile config(QFile::encodeName(file).toStdString());
    struct Case
    {
        const char* key;
        const char* value;
    };
    // Per these cases, the later duplicate wins ("Later"), a line splits at its first '=' ("x=1"),
    // padding and '\r' are trimmed, and "$HOME" stays literal.
    for (const Case& c : {Case{"GetProductName", "Later"}, Case{"list", "a,b,c"}, Case{"formula", "x=1"},
                          Case{"empty", ""}, Case{"home", "$HOME"}}) {
        ASSERT_TRUE(config.IsKeyExists(c.key)) << c.key;
        EXPECT_EQ(c.value, config.GetStringValue(c.key)) << c.key;
    }
    EXPECT_FALSE(config.IsKeyExists("[section]"));
    EXPECT_FALSE(config.IsKeyExists("no equals sign"));
    EXPECT_THROW(config.GetStringValue("missing"), std::out_of_range);
    EXPECT_THROW(App::ConfigFile(QFile::encodeName(folder.filePath("absent.ini")).toStdString()),
                 App::ConfigFile::OpenFileError);
}

TEST(VersionUtilTest, ReadsLeadingDigitsOfEachPart)
{
    struct Case
    {
        const char* text;
        const char* separator;
        Core::Version version;
    };
    // Each part keeps only its leading digits, so "2beta" gives 2. A non-digit start ("x") or an
    // oversized number gives 0. A fourth part is dropped. With separator "-", "24.3.0" is one part
    // whose leading digits are 24, giving {24, 0, 0}.
    const Case cases[] = {
        {"24.3.1", ".", {24, 3, 1}},     {"24.3.0", "-", {24, 0, 0}}, {"24-0-1", "-", {24, 0, 1}},
        {"7.2beta.9", ".", {7, 2, 9}},   {"", ".", {0, 0, 0}},       {"x.5", ".", {0, 5, 0}},
        {"99999999999.1", ".", {0, 1, 0}}, {"1.2.3.4", ".", {1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.version, Core::Util::VersionFromString(c.text, c.separator)) << c.text;
    // The count picks how many leading parts are joined: 2 parts with "-" gives "24-3".
    EXPECT_EQ("24.3.1", Core::Util::VersionToString({24, 3, 1}, 3, "."));
    EXPECT_EQ("24-3", Core::Util::VersionToString({24, 3, 1}, 2, "-"));
}

// Settings and logs of these tests go to temporary folders, never the user's.
class IsolatedFoldersTest : public ::testing::Test
{
protected:
    // The variables are set before any QStandardPaths query, so AppConfigLocation lands under
    // m_home; the settings test checks this.
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath("data")));
    }

    QTemporaryDir m_home;
};

using CustomizationManagerTest = IsolatedFoldersTest;

TEST_F(CustomizationManagerTest, RelativeFileIsTakenFromTheProgramFolderNotTheWorkingFolder)
{
    // A file of the same name in the working folder must not change the product.
    const std::string name = "RogueCustomization_" + std::to_string(::getpid()) + ".ini";
    Write(m_home.filePath(QString::fromStdString(name)), "GetProductName=Rogue\nGetProductVersion=9.9.9\n");
    char previous[4096];
    // The working folder is saved and restored right after construction, before any expectation,
    // so later tests see the folder they started with.
    ASSERT_NE(nullptr, ::getcwd(previous, sizeof previous));
    ASSERT_EQ(0, ::chdir(QFile::encodeName(m_home.path()).constData()));
    const App::CustomizationManager customization(name, App::ICustomizationManager::ApplicationType::Editor);
    ASSERT_EQ(0, ::chdir(previous));

    // "Kaleon" is the name used when the file in the working folder is ignored.
    EXPECT_EQ("Kaleon", customization.GetProductName());
    EXPECT_NE(QFile::encodeName(m_home.path()).toStdString() + "/" + name, customization.GetFile().utf8string());
}

TEST_F(CustomizationManagerTest, FileValuesWinAndTheHeaderFollowsTheVersion)
{
    const QString file = m_home.filePath("custom.ini");
    Write(file, "GetProductVersion=24.3.1\nGetProductSettingsId=Kaleon24\nGetUrlOnFirstStart=\n");
    App::CustomizationManager customization(QFile::encodeName(file).toStdString(),
                                            App::ICustomizationManager::ApplicationType::Editor);
    EXPECT_EQ((Core::Version{24, 3, 1}), customization.GetProductVersion());
    EXPECT_EQ("Kaleon24", customization.GetProductSettingsId());
    EXPECT_EQ("", customization.GetUrlOnFirstStart());
    // The header joins the product name and the file's version: "Kaleon" + " " + "24.3.1".
    EXPECT_EQ((std::pair<std::string, std::string>{"User-Agent", "Kaleon 24.3.1"}), customization.GetUserAgent());
    customization.SetCurrentLocale("de_DE");
    EXPECT_EQ("de_DE", customization.GetCurrentLocale());
}

using SettingsManagersTest = IsolatedFoldersTest;

TEST_F(SettingsManagersTest, ValuesPersistInTheConfigurationFolderUnderASafeName)
{
    auto customization = std::make_shared<App::CustomizationManager>(
        "/nonexistent/custom.ini", App::ICustomizationManager::ApplicationType::Editor);
    // The value is written through one manager and read through a second, built after the first is
    // destroyed. "Dark" would show if the value were lost.
    App::ApplicationSettingsManager(customization).SetString("theme", "Light");
    EXPECT_EQ("Light", App::ApplicationSettingsManager(customization).GetString("theme", "Dark"));

    const QString config = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).absolutePath();
    EXPECT_TRUE(config.startsWith(m_home.path()));
    // Ids holding separators, "..", or nothing all resolve to files directly in the configuration
    // folder.
    for (const char* id : {"../../escape", "a/b", "..", ""}) {
        const QFileInfo file(App::SettingsFile(id));
        EXPECT_EQ(config, file.absolutePath()) << id;
    }
}

TEST_F(SettingsManagersTest, FirstLaunchIsToldOnceAndDated)
{
    struct FixedClock : Time::ISystemClock
    {
        std::chrono::system_clock::time_point Now() const override
        {
            // A fixed instant of 1700000000 seconds, so the stored first-start date can be
            // compared exactly.
            return std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
        }
    };
    auto customization = std::make_shared<App::CustomizationManager>(
        "/nonexistent/custom.ini", App::ICustomizationManager::ApplicationType::Editor);
    auto application = std::make_shared<App::ApplicationSettingsManager>(customization);
    auto product = std::make_shared<App::ProductSettingsManager>(customization, application);
    const auto clock = std::make_shared<FixedClock>();
    using Mode = App::LaunchTypeProcessor::AccessMode;
    // A fresh product file reports launch type 1 and records the date. A second processor over the
    // same managers reports 0, so the first launch is reported once.
    EXPECT_EQ(App::LaunchType{1},
              App::LaunchTypeProcessor(product, application, customization, clock, Mode::ReadWrite).getProductLaunchType());
    EXPECT_EQ(1700000000, product->GetInt64("DateOfFirstStart", 0));
    EXPECT_EQ(App::LaunchType{0},
              App::LaunchTypeProcessor(product, application, customization, clock, Mode::ReadWrite).getProductLaunchType());
}

} // namespace
