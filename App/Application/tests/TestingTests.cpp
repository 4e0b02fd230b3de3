/*
 * Tests App::Testing, the registry of diagnostic command-line tests. A registry is built over a
 * lifetime manager and a command-line source. Each test added is initialized at once from the
 * parsed command line, and all registered tests run when the lifetime manager starts. initialize
 * registers the built-in options for help, SSL preference, crashes, URLs and locales.
 * RecordingTest writes each initialize and run into a shared log so order and count can be
 * checked.
 */
#include "DiagnosticTestSupport.h"
#include "TestSupport.h"

#include "Testing/Testing.h"

#include "App/ILinksManager.h"
#include "Util/SslUsage.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Logs its initialize (with its option's value when given) and run calls.
class RecordingTest : public virtual App::ITest
{
public:
    // log is held by reference and must outlive the test; only the first option is ever looked at.
    RecordingTest(std::string name, std::vector<std::string>& log, QList<QCommandLineOption> options = {},
                  bool throwInRun = false)
        : m_name(std::move(name)), m_log(log), m_options(std::move(options)), m_throwInRun(throwInRun)
    {
    }

    void initialize(const QCommandLineParser& parser) override
    {
        std::string entry = m_name + ":initialize";
        // Appends =value when that option was given; --test-dump-codec-impls codecs.txt gives
        // qa:initialize=codecs.txt.
        if (!m_options.isEmpty() && parser.isSet(m_options.front()))
            entry += "=" + parser.value(m_options.front()).toStdString();
        m_log.push_back(entry);
    }

    void run(const QCommandLineParser&) override
    {
        m_log.push_back(m_name + ":run");
        // Throws after logging, so the log shows the run began.
        if (m_throwInRun)
            throw std::runtime_error("run failed");
    }

    QList<QCommandLineOption> getCLO() const override { return m_options; }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    QList<QCommandLineOption> m_options;
    bool m_throwInRun;
};

struct NoLinks : App::ILinksManager
{
    QString GetUrl(App::URLKeys) const override
    {
        // Counts URL lookups; a run with no URL option must leave it at 0.
        ++asked;
        return {};
    }
    void OpenUrl(const QString&) override {}
    mutable int asked = 0;
};

// The executable's own kind of test, registered between the built-in ones and the URL test.
const QCommandLineOption kQaOption(QStringLiteral("test-dump-codec-impls"), QStringLiteral("Dump codec implementations"),
                                   QStringLiteral("path"));

// Fresh components for each test, so each registry gets its own unstarted lifetime manager.
struct Components
{
    std::shared_ptr<App::LifetimeManager> lifetime = std::make_shared<App::LifetimeManager>();
    std::shared_ptr<TestSupport::FakeCustomization> customization =
        std::make_shared<TestSupport::FakeCustomization>("Editor", "Maker", "", Core::Version{});
    std::shared_ptr<TestSupport::FakeLookAndFeel> lookAndFeel = std::make_shared<TestSupport::FakeLookAndFeel>();
    std::shared_ptr<NoLinks> links = std::make_shared<NoLinks>();
};

// Prepends the program name, since a parsed command line starts with it; the lambda copies the
// list, so it outlives the caller's.
App::Testing::ArgumentsSource CommandLine(const QStringList& arguments)
{
    return [arguments] { return QStringList{QStringLiteral("editor")} + arguments; };
}

TEST(DiagnosticOptions, TestsReadTheCommandLineWhenRegisteredAndRunOnceAtStart)
{
    Components components;
    components.lookAndFeel->locale = "de_DE";
    std::vector<std::string> log;
    TestSupport::BoxAnswerer answerer;
    const bool sslBefore = Util::GetDefaultSslUsage();

    // The executable's own options around ours disturb nothing.
    App::Testing testing(components.lifetime,
                         CommandLine({"--tool", "TEXT", "-i", "in.jpg", "--test-dump-codec-impls", "codecs.txt", "x.jpg"}));
    testing.addTest(std::shared_ptr<App::ITest>(std::make_shared<RecordingTest>("qa", log, QList{kQaOption})));
    testing.initialize(components.customization, components.lookAndFeel, components.links);
    testing.addTest(std::shared_ptr<App::ITest>(std::make_shared<RecordingTest>("late", log)));
    // Both tests are initialized when added, one before and one after initialize.
    EXPECT_EQ((std::vector<std::string>{"qa:initialize=codecs.txt", "late:initialize"}), log);

    components.lifetime->start();
    // A second start runs nothing more: each test ran once.
    components.lifetime->start();
    // A test added after the start is initialized but never run.
    testing.addTest(std::shared_ptr<App::ITest>(std::make_shared<RecordingTest>("afterStart", log)));
    EXPECT_EQ((std::vector<std::string>{"qa:initialize=codecs.txt", "late:initialize", "qa:run", "late:run",
                                        "afterStart:initialize"}),
              log);

    // No diagnostic option: no box, no preference change, no link asked, no locale switched.
    EXPECT_TRUE(answerer.boxes.empty());
    EXPECT_EQ(sslBefore, Util::GetDefaultSslUsage());
    EXPECT_EQ(0, components.links->asked);
    EXPECT_EQ("de_DE", components.lookAndFeel->locale);
}

TEST(DiagnosticOptions, HelpShowsOneBoxWithEveryOptionUnderItsFirstName)
{
    const QString help = "--test-help Show help for test options\n"
                         "--test-ssl-disable Use http when possible\n"
                         "--test-ssl-enable Use https when possible\n"
                         "--test-crash-after Set crash after timeout in ms\n"
                         "--test-crash-reason Select a crash reason for test-crash-after, available: segfault, exception\n"
                         "--test-crash-thread Select a crash thread for test-crash-after, available: main, background\n"
                         "--test-dump-codec-impls Dump codec implementations\n"
                         "--test-dump-urls Write URLs to dump file\n"
                         "--test-open-urls Open URLs in browser\n"
                         "--test-log-urls Log opened URLs to file\n"
                         "--test-open-urls-delay Set open url delay in ms\n"
                         "--test-custom-locales Set locales: en_US,ru_RU\n";
    struct Case {
        const char* fault;
        QStringList arguments;
        bool shown;
    };
    // Only the exact --test-help shows the box; a single dash is not taken for it, and other
    // program options around it do not stop it.
    const Case cases[] = {
        {"help_not_shown", {"--test-help"}, true},
        {"single_dash_taken_for_the_long_option", {"-test-help"}, false},
        {"own_options_hide_the_help", {"--tool", "TEXT", "--test-help", "-i", "x.jpg"}, true},
        {"help_shown_without_the_option", {"--tool", "TEXT"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Components components;
        std::vector<std::string> log;
        App::Testing testing(components.lifetime, CommandLine(c.arguments));
        testing.addTest(std::shared_ptr<App::ITest>(std::make_shared<RecordingTest>("qa", log, QList{kQaOption})));
        testing.initialize(components.customization, components.lookAndFeel, components.links);
        // The box appears during the start, so the answerer only needs to exist from here on.
        TestSupport::BoxAnswerer answerer;

        components.lifetime->start();

        ASSERT_EQ(c.shown ? 1u : 0u, answerer.boxes.size());
        // The help box does not stop the start: the registered tests still run after it.
        EXPECT_EQ((std::vector<std::string>{"qa:initialize", "qa:run"}), log) << "the tests after the box run";
        if (!c.shown)
            continue;
        const TestSupport::BoxAnswerer::Box& box = answerer.boxes.front();
        // One line per option, first name then description, in registration order: built-ins, then
        // the qa test, then the URL options.
        EXPECT_EQ(help, box.text);
        EXPECT_EQ(QString(), box.title);
        EXPECT_EQ(QMessageBox::Information, box.icon);
        EXPECT_EQ(QMessageBox::StandardButtons(QMessageBox::Ok), box.buttons);
    }
}

TEST(DiagnosticOptions, ArgumentNamesListEveryAliasAndEveryRepeat)
{
    Components components;
    std::vector<std::string> log;
    App::Testing testing(components.lifetime, CommandLine({}));
    testing.addTest(std::shared_ptr<App::ITest>(std::make_shared<RecordingTest>(
        "again", log, QList{QCommandLineOption(QStringLiteral("test-help"), QStringLiteral("Again"))})));
    testing.initialize(components.customization, components.lookAndFeel, components.links);

    // Aliases appear beside their first names, and a name offered twice, here test-help by the
    // built-in help and by the again test, is listed twice: 14 names in all.
    EXPECT_EQ((QStringList{"test-help", "test-ssl-disable", "ssl-disable", "test-ssl-enable", "ssl-enable",
                           "test-crash-after", "test-crash-reason", "test-crash-thread", "test-help", "test-dump-urls",
                           "test-open-urls", "test-log-urls", "test-open-urls-delay", "test-custom-locales"}),
              testing.getCommandLineArgumentsString());
    // Eleven built-in options plus the again test's one give 12.
    EXPECT_EQ(12, testing.getCommandLineArguments().size()) << "each option once per test that offers it";
}

TEST(DiagnosticOptions, ExceptionOfARunLeavesTheStartAndSkipsTheLaterTests)
{
    Components components;
    std::vector<std::string> log;
    App::Testing testing(components.lifetime, CommandLine({}));
    testing.addTest(std::shared_ptr<App::ITest>(std::make_shared<RecordingTest>("first", log, QList<QCommandLineOption>{}, true)));
    testing.addTest(std::shared_ptr<App::ITest>(std::make_shared<RecordingTest>("second", log)));

    // The exception escapes start; second was initialized when added but never runs.
    EXPECT_THROW(components.lifetime->start(), std::runtime_error);
    EXPECT_EQ((std::vector<std::string>{"first:initialize", "second:initialize", "first:run"}), log);
}

TEST(DiagnosticOptions, RefusesEmptyComponentsAndRegistersNothing)
{
    // Each null component is refused with this logic_error text.
    const auto expectNullRefused = [](const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "an empty component was accepted";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ("NotNull can not initialized by null", error.what());
        }
    };
    // A null lifetime manager is refused in the constructor itself.
    expectNullRefused([] { App::Testing testing(nullptr); });

    Components c;
    App::Testing testing(c.lifetime, CommandLine({}));
    const QStringList before = testing.getCommandLineArgumentsString();
    expectNullRefused([&] { testing.initialize(nullptr, c.lookAndFeel, c.links); });
    expectNullRefused([&] { testing.initialize(c.customization, nullptr, c.links); });
    expectNullRefused([&] { testing.initialize(c.customization, c.lookAndFeel, nullptr); });
    // A refused initialize leaves the option list as it was, so no built-in test was registered.
    EXPECT_EQ(before, testing.getCommandLineArgumentsString());
}

TEST(DiagnosticOptions, RegistryLeavesTheLifetimeManagerWhenItIsGone)
{
    Components components;
    std::vector<std::string> log;
    {
        // Destroying the registry must detach it from the lifetime manager, or the start below
        // would reach a destroyed registry.
        App::Testing testing(components.lifetime, CommandLine({}));
        testing.addTest(std::shared_ptr<App::ITest>(std::make_shared<RecordingTest>("gone", log)));
    }
    // A registry that failed in its constructor must not stay registered either.
    EXPECT_THROW(App::Testing(components.lifetime, CommandLine({"--ssl-enable", "--ssl-disable"})), std::runtime_error);

    // Neither the destroyed registry nor the one whose constructor threw runs anything: gone was
    // initialized but not run.
    components.lifetime->start();
    EXPECT_EQ((std::vector<std::string>{"gone:initialize"}), log);
}

TEST(DiagnosticOptions, SslOptionsSetThePreferenceWhileTheRegistryIsBuilt)
{
    struct Case {
        const char* fault;
        QStringList arguments;
        bool before;
        bool after;
        bool refused;
    };
    // SSL options set the global preference while the constructor runs: disable sets false, enable
    // sets true, and with neither it keeps its value. Giving both throws and leaves the preference
    // as it was.
    const Case cases[] = {
        {"long_disable_ignored", {"--test-ssl-disable"}, true, false, false},
        {"alias_disable_ignored", {"--ssl-disable"}, true, false, false},
        {"long_enable_ignored", {"--test-ssl-enable"}, false, true, false},
        {"alias_enable_ignored", {"--ssl-enable"}, false, true, false},
        {"default_forced_to_http", {"--tool", "TEXT"}, true, true, false},
        {"default_forced_to_https", {}, false, false, false},
        {"both_accepted", {"--test-ssl-enable", "--ssl-disable"}, true, true, true},
        {"both_accepted_by_alias", {"--ssl-disable", "--ssl-enable"}, false, false, true},
    };
    // The global preference is saved here and restored after the cases.
    const bool original = Util::GetDefaultSslUsage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case starts from its own preference, so a change can be told from no change.
        Util::SetDefaultSslUsage(c.before);
        Components components;
        try {
            App::Testing testing(components.lifetime, CommandLine(c.arguments));
            EXPECT_FALSE(c.refused);
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(c.refused);
            EXPECT_STREQ("Invalid options combination: test-ssl-disable and test-ssl-enable", error.what());
        }
        EXPECT_EQ(c.after, Util::GetDefaultSslUsage());
    }
    Util::SetDefaultSslUsage(original);
}

} // namespace
