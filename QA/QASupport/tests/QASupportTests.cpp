/*
 * Checks how the testers' options decide what QASupport wraps, and how QA::CustomizationManager
 * combines a testing file with a wrapped manager. FixedCustomization supplies known answers and
 * records the locale it is given. AnsweringCustomization adds distinct answers for the remaining
 * queries and records dialogs, so forwarding can be compared query by query. The customisation
 * tests write INI files into a QTemporaryDir and use TestSupport::LogCapture to check which error
 * lines get logged.
 */
#include "CustomizationManager.h"
#include "FakeConnectionChecker.h"
#include "QASupport.h"

#include "App/InternetConnectionChecker.h"
#include "Core/AppLocations.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <glog/logging.h>

#include <QCommandLineParser>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <vector>

namespace {

// Its product id "kaleon-id" and version 3.1.4 make up the fallback header "tarsel kaleon-id
// 3.1.4". Its own user agent "own agent" is never the QA header, which shows the QA manager builds
// its own.
class FixedCustomization : public App::ICustomizationManager
{
public:
    std::string GetProductName() const override { return "Kaleon"; }
    std::string GetOrganizationName() const override { return "Tarsel"; }
    std::string GetPartnerName() const override { return "partner"; }
    Core::Version GetProductVersion() const override { return {3, 1, 4}; }
    std::string GetModuleName() const override { return "KaleonEditor"; }
    void SetCurrentLocale(const std::string& value) override { locale = value; }
    std::string GetProductId() const override { return "kaleon-id"; }
    std::string GetProductSettingsId() const override { return "KaleonProduct"; }
    std::pair<std::string, std::string> GetUserAgent() const override { return {"User-Agent", "own agent"}; }
    std::string locale;
};

// The QA test as the registry sets it up: a parser over every option, then initialize.
std::unique_ptr<QA::QASupport> Initialized(const QStringList& arguments)
{
    auto support = std::make_unique<QA::QASupport>();
    QCommandLineParser parser;
    parser.addOptions(support->getCLO());
    // QCommandLineParser::parse treats the first entry as the program name, hence the prepended
    // "KaleonEditor". Its result is ignored, and the unknown_options row expects the options after
    // an unknown one to be read.
    parser.parse(QStringList{"KaleonEditor"} + arguments);
    support->initialize(parser);
    return support;
}

TEST(QASupportTest, OptionsDecideWhatIsWrapped)
{
    struct Case
    {
        const char* name;
        QStringList arguments;
        std::string configPath;
        bool internetDisabled;
    };
    // Traced: a.ini then b.ini keeps b.ini, the last value. "=" with nothing gives an empty path,
    // so nothing is wrapped. After "--test-internet-disable" the next argument becomes its value,
    // so c.ini is never a config path. "--zzz" and the positional "photo.png" change neither
    // setting.
    const Case cases[] = {
        {"no_options", {}, "", false},
        {"config_given_twice_last_wins", {"--test-customization-config=a.ini", "--test-customization-config", "b.ini"}, "b.ini", false},
        {"config_empty_wraps_nothing", {"--test-customization-config="}, "", false},
        {"internet_flag_consumes_the_next_option", {"--test-internet-disable", "--test-customization-config=c.ini"}, "", true},
        {"unknown_options_stop_nothing", {"--zzz", "--test-internet-disable=1", "photo.png"}, "", true},
    };
    const auto product = std::make_shared<FixedCustomization>();
    const auto checker = App::createInternetConnectionChecker(std::chrono::seconds(5));
    for (const Case& c : cases) {
        const auto support = Initialized(c.arguments);
        const auto customization = support->WrapCustomizationManager(product);
        // The cast tells the QA wrapper apart from the product manager itself.
        const auto* qa = dynamic_cast<QA::CustomizationManager*>(customization.get());
        EXPECT_EQ(!c.configPath.empty(), qa != nullptr) << c.name;
        if (c.configPath.empty()) {
            // Passing through returns the very same shared pointer.
            EXPECT_EQ(product, customization) << c.name;
        }
        const auto wrappedChecker = support->WrapInternetConnectionChecker(checker);
        EXPECT_EQ(c.internetDisabled, wrappedChecker != checker) << c.name;
        // Without the flag this asks the real checker and expects a connection; with the flag, the
        // fake answers false.
        EXPECT_EQ(!c.internetDisabled, wrappedChecker->IsConnected()) << c.name;
    }
    // "x" is consumed as the flag's value, which only has to be present.
    const auto support = Initialized({"--test-internet-disable", "x"});
    const auto first = support->WrapInternetConnectionChecker(checker);
    // Wrapping a fake again still makes a new fake, because the given checker is ignored when the
    // flag is set.
    const auto second = support->WrapInternetConnectionChecker(first);
    EXPECT_NE(first, second) << "every wrap with the flag makes a new fake";
    EXPECT_NE(nullptr, dynamic_cast<App::FakeConnectionChecker*>(second.get()));
    EXPECT_EQ(0, second->LastCheckTime());
}

TEST(QACustomizationManagerTest, TestingFileVersionReachesTheHeaderAndTheRestIsForwarded)
{
    const QTemporaryDir folder;
    const std::string file = QFile::encodeName(folder.filePath("testing.ini")).toStdString();
    // The temporary stream is flushed and closed at the end of this statement, before the manager
    // opens the file. The GetProductId line shows that only the version is taken from the file.
    std::ofstream(file) << "GetProductVersion=24.3.1\nGetProductId=ignored\n";
    const auto product = std::make_shared<FixedCustomization>();
    QA::CustomizationManager customization(file, product);

    EXPECT_EQ((Core::Version{24, 3, 1}), customization.GetProductVersion());
    // "tarsel " + product id "kaleon-id" + " " + the file's "24.3.1".
    EXPECT_EQ((std::pair<std::string, std::string>{"User-Agent", "tarsel kaleon-id 24.3.1"}), customization.GetUserAgent());
    EXPECT_EQ("kaleon-id", customization.GetProductId()) << "only the version comes from the testing file";
    EXPECT_EQ("KaleonProduct", customization.GetProductSettingsId());
    EXPECT_EQ("partner", customization.GetPartnerName());
    customization.SetCurrentLocale("de_DE");
    EXPECT_EQ("de_DE", product->locale);
}

// Answers every question with a value of its own that no default gives, and records what it is told.
class AnsweringCustomization : public FixedCustomization
{
public:
    std::string GetProductNameWithOrganization() const override { return "Tarsel Kaleon Pro"; }
    std::string GetApplicationBaseTitle() const override { return "Kaleon base"; }
    std::string GetUrlOnFirstStart() const override { return "thankyou"; }
    bool RegisterEmailOnFirstStart() const override { return true; }
    std::string GetApplicationSettingsId() const override { return "KaleonApplication"; }
    StoreType GetStoreType() const override { return static_cast<StoreType>(7); }
    bool IsUpdatesDisabled() const override { return true; }
    // Records each dialog pointer so the test can check that UpdateControls was forwarded once
    // with the same pointer.
    void UpdateControls(QObject* dialog) override { updated.push_back(dialog); }
    std::string GetProductNameAbout() const override { return "Kaleon for the About box"; }
    std::string GetApplicationTitle() const override { return "Kaleon window title"; }
    std::string GetApplicationIconFilename() const override { return "kaleon.ico"; }
    std::vector<QObject*> updated;
};

TEST(QACustomizationManagerTest, EveryQuestionButTheVersionIsTheWrappedManagersAnswer)
{
    const QTemporaryDir folder;
    const std::string file = QFile::encodeName(folder.filePath("testing.ini")).toStdString();
    std::ofstream(file) << "GetProductVersion=24.3.1\n";
    const auto product = std::make_shared<AnsweringCustomization>();
    QA::CustomizationManager qa(file, product);
    App::ICustomizationManager& tester = qa;
    const App::ICustomizationManager& own = *product;

    // Each question asked of both managers, its answer as text.
    struct Case
    {
        const char* question;
        // Answers become text so that strings, flags and the store type share one table;
        // std::to_string(true) gives "1".
        std::function<std::string(const App::ICustomizationManager&)> ask;
    };
    const Case cases[] = {
        {"product_name", [](const auto& m) { return m.GetProductName(); }},
        {"organization_name", [](const auto& m) { return m.GetOrganizationName(); }},
        {"partner_name", [](const auto& m) { return m.GetPartnerName(); }},
        {"module_name", [](const auto& m) { return m.GetModuleName(); }},
        {"product_id", [](const auto& m) { return m.GetProductId(); }},
        {"name_with_organization", [](const auto& m) { return m.GetProductNameWithOrganization(); }},
        {"application_base_title", [](const auto& m) { return m.GetApplicationBaseTitle(); }},
        {"url_on_first_start", [](const auto& m) { return m.GetUrlOnFirstStart(); }},
        {"email_registration_flag", [](const auto& m) { return std::to_string(m.RegisterEmailOnFirstStart()); }},
        {"product_settings_id", [](const auto& m) { return m.GetProductSettingsId(); }},
        {"application_settings_id", [](const auto& m) { return m.GetApplicationSettingsId(); }},
        {"store_type", [](const auto& m) { return std::to_string(static_cast<int>(m.GetStoreType())); }},
        {"updates_disabled", [](const auto& m) { return std::to_string(m.IsUpdatesDisabled()); }},
        {"about_name", [](const auto& m) { return m.GetProductNameAbout(); }},
        {"application_title", [](const auto& m) { return m.GetApplicationTitle(); }},
        {"icon_file", [](const auto& m) { return m.GetApplicationIconFilename(); }},
    };
    // Each of the sixteen questions must get the product's own answer through the QA manager.
    for (const Case& c : cases)
        EXPECT_EQ(c.ask(own), c.ask(tester)) << c.question;

    // The two questions the testing file changes, and the two requests that change the product's manager.
    EXPECT_EQ((Core::Version{24, 3, 1}), tester.GetProductVersion());
    EXPECT_EQ("tarsel kaleon-id 24.3.1", tester.GetUserAgent().second);
    tester.SetCurrentLocale("de_DE");
    EXPECT_EQ("de_DE", product->locale) << "locale";
    QObject dialog;
    tester.UpdateControls(&dialog);
    EXPECT_EQ(std::vector<QObject*>{&dialog}, product->updated) << "dialog_adjustments";
}

TEST(QACustomizationManagerTest, FileWithoutTheKeyOrMissingFallsBackButKeepsTheHeaderForm)
{
    const QTemporaryDir folder;
    const std::string withoutKey = QFile::encodeName(folder.filePath("other.ini")).toStdString();
    std::ofstream(withoutKey) << "GetProductName=Else\n";
    const std::string missing = QFile::encodeName(folder.filePath("missing.ini")).toStdString();
    const auto product = std::make_shared<FixedCustomization>();
    // A file lacking the key and a file that does not exist both fall back to 3.1.4 and still give
    // a header in the "tarsel" form.
    for (const std::string& file : {withoutKey, missing}) {
        // Made inside the loop so each file's errors are captured on their own.
        const TestSupport::LogCapture errors;
        const QA::CustomizationManager customization(file, product);
        EXPECT_EQ((Core::Version{3, 1, 4}), customization.GetProductVersion()) << file;
        EXPECT_EQ("tarsel kaleon-id 3.1.4", customization.GetUserAgent().second) << file;
        EXPECT_EQ("Kaleon", customization.GetProductName()) << file;
        // Only the missing file logs, with the path as given, since that path is absolute; a
        // readable file without the key logs nothing.
        const std::vector<std::string> expected =
            file == missing ? std::vector<std::string>{"Cannot open testing customization config file: " + missing}
                            : std::vector<std::string>{};
        EXPECT_EQ(expected, errors.Messages(google::GLOG_ERROR)) << file;
    }
}

TEST(QACustomizationManagerTest, RelativeTestingFileIsNotTakenFromTheWorkingFolder)
{
    const QTemporaryDir folder;
    // The process id keeps the name distinct between runs, so the expected open error does not
    // depend on files that other runs leave behind.
    const std::string name = "RogueTesting_" + std::to_string(::getpid()) + ".ini";
    std::ofstream(QFile::encodeName(folder.filePath(QString::fromStdString(name))).toStdString())
        << "GetProductVersion=9.9.9\n";
    char previous[4096];
    ASSERT_NE(nullptr, ::getcwd(previous, sizeof previous));
    ASSERT_EQ(0, ::chdir(QFile::encodeName(folder.path()).constData()));
    const TestSupport::LogCapture errors;
    const QA::CustomizationManager customization(name, std::make_shared<FixedCustomization>());
    // The file is opened only in the constructor, so the working folder can be restored before the
    // checks and before QTemporaryDir removes the folder.
    ASSERT_EQ(0, ::chdir(previous));
    // 3.1.4 is FixedCustomization's own version, which shows the working folder's file was not
    // read; the log names ProgramFolder()/name instead.
    EXPECT_EQ((Core::Version{3, 1, 4}), customization.GetProductVersion());
    EXPECT_EQ((std::vector<std::string>{"Cannot open testing customization config file: " +
                                        (Core::ProgramFolder() / name).utf8string()}),
              errors.Messages(google::GLOG_ERROR));
}

} // namespace
