/*
 * Tests for the URL test tool, which dumps, opens or logs the program's links, and for the choice
 * of locales it walks. UrlTest is built from a recording look-and-feel, a recording customisation
 * and fake links that answer for the customisation's current locale. The shared events list
 * therefore shows the order of locale switches, and the dump shows which addresses were found.
 * Opening goes through a timer function that only stores each delay and callback, and logging goes
 * through QDesktopServices URL handlers. A global environment points HOME at a temporary folder
 * before any test, so the dump never lands in the real data folder.
 */
#include "DiagnosticTestSupport.h"
#include "TestSupport.h"

#include "Testing/DummytTestLocales.h"
#include "Testing/LogURLHandler.h"
#include "Testing/UrlTest.h"

#include "App/ILinksManager.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Gives the whole program a home folder of its own, so that the dump lands in a temporary place.
class TemporaryHome : public testing::Environment
{
public:
    // Runs once before any test, keeping the previous HOME so TearDown can put it back.
    void SetUp() override
    {
        m_home = std::make_unique<QTemporaryDir>();
        m_previous = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_home->path()));
    }
    void TearDown() override
    {
        qputenv("HOME", m_previous);
        // Reset after HOME is restored; this deletes the temporary folder together with any dump
        // left in it.
        m_home.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_home;
    QByteArray m_previous;
};
// gtest takes ownership of the registered environment; the pointer exists only so the call runs at
// static initialisation.
testing::Environment* const s_home = testing::AddGlobalTestEnvironment(new TemporaryHome);

using Events = std::vector<std::string>;

struct RecordingLookAndFeel : TestSupport::FakeLookAndFeel
{
    explicit RecordingLookAndFeel(Events& events) : events(events) {}
    // Logs each switch as "laf:<locale>" in the shared list, so tests can check its order against
    // the customisation's "cust:" entries.
    void SetLocale(const std::string& l) override
    {
        events.push_back("laf:" + l);
        locale = l;
    }
    Events& events;
};

struct RecordingCustomization : TestSupport::FakeCustomization
{
    explicit RecordingCustomization(Events& events)
        : FakeCustomization("Editor", "Maker", "", Core::Version{}), events(events)
    {
    }
    // This module name appears in the dump file name and in the warnings for missing links.
    std::string GetModuleName() const override { return "KaleonEditor"; }
    void SetCurrentLocale(const std::string& l) override
    {
        events.push_back("cust:" + l);
        locale = l;
    }
    Events& events;
    // FakeLinks reads this on every lookup, so a locale switch changes its answers.
    std::string locale;
};

// Answers for the customisation's current locale, as the real links do.
struct FakeLinks : App::ILinksManager
{
    // Holds a reference, so the customisation must outlive the links. The fixture declares
    // customization before links, so it is built before them and destroyed after them.
    explicit FakeLinks(const RecordingCustomization& customization) : customization(customization) {}
    // Throws only for the one locale and key in throwFor. Any other pair without an address gives
    // an empty QString, and these are what the warnings count.
    QString GetUrl(App::URLKeys key) const override
    {
        if (throwFor == std::make_pair(customization.locale, key))
            throw std::out_of_range("no such link");
        const auto it = addresses.find({customization.locale, key});
        return it != addresses.end() ? QString::fromStdString(it->second) : QString();
    }
    void OpenUrl(const QString& url) override { opened.push_back(url.toStdString()); }

    const RecordingCustomization& customization;
    std::map<std::pair<std::string, App::URLKeys>, std::string> addresses;
    std::pair<std::string, App::URLKeys> throwFor;
    std::vector<std::string> opened;
};

class UrlTestTest : public testing::Test
{
protected:
    // Starts in fr_FR, which no chosen list asks for, so a final switch to fr_FR shows the
    // starting locale was restored. Addresses exist only for en_US and de_DE; ja_JP has none.
    UrlTestTest()
    {
        lookAndFeel->locales = {"fr_FR", "en_US", "ja_JP", "de_DE"};
        lookAndFeel->locale = "fr_FR";
        customization->locale = "fr_FR";
        links->addresses = {
            {{"en_US", App::URLKeys::HOMEPAGE_URL}, "https://example.com/en/"},
            {{"en_US", App::URLKeys::HELP_URL_menu}, "https://example.com/en/help?a=1;b=2"},
            {{"en_US", App::URLKeys::FAQ_URL}, "https://example.com/en/faq"},
            {{"de_DE", App::URLKeys::HOMEPAGE_URL}, "https://example.com/de/"},
            {{"de_DE", App::URLKeys::HELP_URL_menu}, "https://example.com/de/hilfe"},
            {{"de_DE", App::URLKeys::FAQ_URL}, "https://example.com/de/faq"},
        };
        // Both removals are needed because one test turns the dump path into a folder, which would
        // otherwise block the next test.
        QDir(DumpPath()).removeRecursively();
        QFile::remove(DumpPath());
    }

    ~UrlTestTest() override
    {
        // Unsets both handlers so a logging handler installed by a test cannot catch the openings
        // of later tests.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    static QString DumpPath()
    {
        // This location follows HOME here, which the first test asserts before anything is
        // written.
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/KaleonEditor-url-dump.csv";
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        // A missing file reads as "<missing>", so it never compares equal to an empty dump.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Runs a URL test over arguments that records its openings instead of arming timers.
    void Run(const QStringList& arguments)
    {
        // The last argument replaces real timers: each call only stores the delay and the
        // callback, and tests run the callbacks by hand.
        App::UrlTest test(customization, lookAndFeel, links, [this](int milliseconds, std::function<void()> callback) {
            openings.emplace_back(milliseconds, std::move(callback));
        });
        test.run(*TestSupport::ParserFor(test, arguments));
    }

    Events events;
    std::shared_ptr<RecordingLookAndFeel> lookAndFeel = std::make_shared<RecordingLookAndFeel>(events);
    std::shared_ptr<RecordingCustomization> customization = std::make_shared<RecordingCustomization>(events);
    std::shared_ptr<FakeLinks> links = std::make_shared<FakeLinks>(*customization);
    std::vector<std::pair<int, std::function<void()>>> openings;
};

// Each row is locale;key;address; with a trailing separator. en_US comes first even when de_DE is
// asked first, and a semicolon inside an address is written as it stands.
const QByteArray kTwoLocaleDump = "en_US;HOMEPAGE_URL;https://example.com/en/;\n"
                                  "en_US;HELP_URL_menu;https://example.com/en/help?a=1;b=2;\n"
                                  "en_US;FAQ_URL;https://example.com/en/faq;\n"
                                  "de_DE;HOMEPAGE_URL;https://example.com/de/;\n"
                                  "de_DE;HELP_URL_menu;https://example.com/de/hilfe;\n"
                                  "de_DE;FAQ_URL;https://example.com/de/faq;\n";

TEST_F(UrlTestTest, DumpsEveryLinkOfEveryChosenLocaleAndRestoresTheLocale)
{
    const TestSupport::LogCapture capture;
    ASSERT_TRUE(DumpPath().startsWith(QFile::decodeName(qgetenv("HOME")) + "/")) << "the dump would leave the test home";

    Run({"--test-dump-urls", "--test-custom-locales=de_DE,en_US,ja_JP"});

    EXPECT_EQ(kTwoLocaleDump, Read(DumpPath()));
    // Each chosen locale is set on the look-and-feel before the customisation, en_US first. The
    // run ends by switching both back to fr_FR.
    EXPECT_EQ((Events{"laf:en_US", "cust:en_US", "laf:de_DE", "cust:de_DE", "laf:ja_JP", "cust:ja_JP", "laf:fr_FR",
                      "cust:fr_FR"}),
              events);
    const std::vector<std::string> warnings = capture.Messages(google::GLOG_WARNING);
    // Three locales each look up every key name, and only the six with addresses give no warning.
    // With N key names that makes 3N - 6 warnings.
    EXPECT_EQ(3 * App::URL_KEY_NAMES.size() - 6, warnings.size());
    ASSERT_FALSE(warnings.empty());
    // Pins the exact text of the first warning, raised for the first key name that en_US lacks.
    EXPECT_EQ("Cannot find url HOMEPAGE_URL_menufor module KaleonEditor", warnings.front());
    // A dump-only run queues no opening.
    EXPECT_TRUE(openings.empty());
}

TEST_F(UrlTestTest, OpensEveryDumpedAddressAtGrowingDelays)
{
    // The only test of this program that opens: the process-wide opening time starts at 10 s.
    Run({"--test-open-urls", "--test-custom-locales=de_DE,en_US", "--test-open-urls-delay=500"});

    EXPECT_EQ(kTwoLocaleDump, Read(DumpPath())) << "opening writes the dump too";
    std::vector<int> times;
    for (const auto& opening : openings)
        times.push_back(opening.first);
    // The first address waits 10000 ms and each next one 500 ms more, so six addresses end at
    // 12500.
    EXPECT_EQ((std::vector<int>{10000, 10500, 11000, 11500, 12000, 12500}), times);
    EXPECT_TRUE(links->opened.empty()) << "opened before the timers fired";
    for (const auto& opening : openings)
        opening.second();
    EXPECT_EQ((std::vector<std::string>{"https://example.com/en/", "https://example.com/en/help?a=1;b=2",
                                        "https://example.com/en/faq", "https://example.com/de/",
                                        "https://example.com/de/hilfe", "https://example.com/de/faq"}),
              links->opened);

    // A later run queues behind the first; a delay that is no number counts as 0.
    openings.clear();
    Run({"--test-open-urls", "--test-custom-locales=en_US", "--test-open-urls-delay=later"});
    times.clear();
    for (const auto& opening : openings)
        times.push_back(opening.first);
    // The next opening time is 13000 (12500 + 500). A delay of 0 makes every address of this run
    // share it.
    EXPECT_EQ((std::vector<int>{13000, 13000, 13000}), times);
}

TEST_F(UrlTestTest, RestoresTheStartingLocaleWhenALinkLookupThrows)
{
    links->throwFor = {"de_DE", App::URLKeys::HELP_URL_menu};

    EXPECT_THROW(Run({"--test-open-urls", "--test-custom-locales=de_DE,en_US"}), std::out_of_range);

    // Even though a lookup throws, both managers are switched back to fr_FR before the exception
    // leaves Run, and no opening is queued.
    EXPECT_EQ((Events{"laf:en_US", "cust:en_US", "laf:de_DE", "cust:de_DE", "laf:fr_FR", "cust:fr_FR"}), events);
    // The en_US rows already written stay in the file, which ends exactly where the de_DE rows
    // would start.
    EXPECT_EQ(kTwoLocaleDump.left(kTwoLocaleDump.indexOf("de_DE")), Read(DumpPath()));
    EXPECT_TRUE(openings.empty());
}

TEST_F(UrlTestTest, EmptyLocaleListLeavesAnEmptyDump)
{
    // An empty value yields no locales. The file is still created, empty, and only the restoring
    // switch to fr_FR happens.
    Run({"--test-dump-urls", "--test-open-urls", "--test-custom-locales="});

    EXPECT_EQ(QByteArray(), Read(DumpPath()));
    EXPECT_EQ((Events{"laf:fr_FR", "cust:fr_FR"}), events);
    EXPECT_TRUE(openings.empty());
}

TEST_F(UrlTestTest, UnwritableDumpShowsAnErrorAndSwitchesNothing)
{
    // A folder at the dump path keeps the file from being opened.
    ASSERT_TRUE(QDir().mkpath(DumpPath()));
    const QTemporaryDir folder;
    const QString logPath = folder.filePath("urls.log");
    TestSupport::BoxAnswerer answerer;

    // Here the log option takes its value as a separate argument, while the next test uses the =
    // form.
    Run({"--test-open-urls", "--test-log-urls", logPath});

    // A single critical box with only an Ok button reports the path. The run then switches no
    // locale and queues nothing.
    ASSERT_EQ(1u, answerer.boxes.size());
    EXPECT_EQ("Config test error", answerer.boxes[0].title);
    EXPECT_EQ("Can't open file to dump: " + DumpPath(), answerer.boxes[0].text);
    EXPECT_EQ(QMessageBox::Critical, answerer.boxes[0].icon);
    EXPECT_EQ(QMessageBox::StandardButtons(QMessageBox::Ok), answerer.boxes[0].buttons);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(openings.empty());
    EXPECT_TRUE(QFile::exists(logPath)) << "the log option is independent of the dump";
}

TEST_F(UrlTestTest, LogsEveryOpenedLinkInPlaceOfTheBrowser)
{
    const QTemporaryDir folder;
    const QString earlierPath = folder.filePath("earlier.log");
    const QString logPath = folder.filePath("urls.log");
    // An earlier https handler writing to its own file. Once the test's handler is installed, this
    // file must stay empty.
    App::LogURLHandler earlier(nullptr, earlierPath);
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &earlier, "logUrls");
    {
        // Built without a timer function, since only logging is exercised here.
        App::UrlTest test(customization, lookAndFeel, links);
        test.run(*TestSupport::ParserFor(test, {"--test-log-urls=" + logPath}));

        EXPECT_FALSE(QFile::exists(DumpPath()));
        EXPECT_EQ(QByteArray(), Read(logPath)) << "the log file exists, empty, right after the start";
        // openUrl returns true for both schemes, because each address goes to the log as one line
        // instead of to a browser.
        EXPECT_TRUE(QDesktopServices::openUrl(QUrl("https://example.com/help?topic=1")));
        EXPECT_TRUE(QDesktopServices::openUrl(QUrl("http://example.org/")));
        EXPECT_EQ("https://example.com/help?topic=1\nhttp://example.org/\n", Read(logPath));
        EXPECT_EQ(QByteArray(), Read(earlierPath)) << "the earlier handler was kept";
    }
    // Logging alone switches no locale.
    EXPECT_TRUE(events.empty());

    // A log that cannot be written drops the links.
    App::UrlTest test(customization, lookAndFeel, links);
    // The log path is the folder itself, so no file can be opened. openUrl still returns true, and
    // the earlier log stays unchanged.
    test.run(*TestSupport::ParserFor(test, {"--test-log-urls", folder.path()}));
    EXPECT_TRUE(QDesktopServices::openUrl(QUrl("https://example.com/")));
    EXPECT_EQ("https://example.com/help?topic=1\nhttp://example.org/\n", Read(logPath));
}

// Each case leaves out one manager. Construction must throw std::logic_error with NotNull's exact
// message, and ADD_FAILURE marks a case that was accepted.
TEST_F(UrlTestTest, RefusesEmptyManagers)
{
    struct Case {
        const char* fault;
        bool customization, lookAndFeel, links;
    };
    const Case cases[] = {
        {"no_customization_accepted", false, true, true},
        {"no_look_and_feel_accepted", true, false, true},
        {"no_links_accepted", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            App::UrlTest test(c.customization ? customization : nullptr, c.lookAndFeel ? lookAndFeel : nullptr,
                              c.links ? links : nullptr);
            ADD_FAILURE();
        } catch (const std::logic_error& error) {
            EXPECT_STREQ("NotNull can not initialized by null", error.what());
        }
    }
}

// Each case's first field names the fault it guards against and is shown through SCOPED_TRACE.
// Requested names keep their order behind en_US. Matching is exact: a space after a comma or a
// different case drops a name, unknown names are dropped, empty items are skipped, and repeats
// give one entry.
TEST(DummytTestLocales, ChoosesSupportedLocalesWithTheFrontOnesFirst)
{
    struct Case {
        const char* fault;
        QStringList arguments;
        std::list<std::string> locales;
    };
    const Case cases[] = {
        {"default_list_wrong", {}, {"en_US", "de_DE", "ru_RU", "fr_FR", "zh_TW", "ja_JP"}},
        {"front_locale_not_first", {"--test-custom-locales=fr_FR,en_US"}, {"en_US", "fr_FR"}},
        {"requested_order_kept", {"--test-custom-locales=ru_RU,de_DE,en_US"}, {"en_US", "de_DE", "ru_RU"}},
        {"empty_value_not_empty", {"--test-custom-locales="}, {}},
        {"unsupported_names_kept", {"--test-custom-locales=xy_XY,en_GB"}, {}},
        {"names_trimmed", {"--test-custom-locales=en_US, de_DE"}, {"en_US"}},
        {"names_compared_without_case", {"--test-custom-locales=EN_us"}, {}},
        {"repeats_listed_twice", {"--test-custom-locales=ja_JP,,ja_JP"}, {"ja_JP"}},
    };
    const auto fake = std::make_shared<TestSupport::FakeLookAndFeel>();
    // xx_XX is supported by the fake, yet the result without the option leaves it out.
    fake->locales = {"fr_FR", "zh_TW", "en_US", "xx_XX", "ja_JP", "de_DE", "ru_RU"};
    const NotNull<std::shared_ptr<App::ILookAndFeelManager>> lookAndFeel(fake);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh DummytTestLocales for each case, so no parsed option carries over.
        const App::DummytTestLocales test;
        EXPECT_EQ(c.locales, test.getLocales(*TestSupport::ParserFor(test, c.arguments), lookAndFeel));
    }
}

} // namespace
