/*
 * Tests how the application finds and uses a preferred web browser. AbstractPreferredBrowser keeps
 * a path in memory and stores it under "PreferredBrowser". FindBrowserExecutable looks in stages,
 * first through running processes and then through a registry. GetCurrentProcessMap lists the
 * processes, and the URL handler sends web addresses opened through Qt to the chosen browser.
 * ScriptedBrowser and FakeRegistry answer as the test sets them and count their calls, while
 * CountingSettings counts writes of the stored path. The handler tests start a recording script in
 * place of a browser and read back its record.
 */
#include "Extensions/BrowserLookup.h"
#include "Extensions/PreferredBrowser.h"
#include "Extensions/URLHandler.h"
#include "ServicesSupport.h"
#include "TestSupport.h"

#include "Util/BrowserRegistry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace {

using App::AbstractPreferredBrowser;
using TestSupport::ScopedEnvironment;
using TestSupport::TemporarySettings;
using Context = AbstractPreferredBrowser::PreferredBrowserContext;

// A browser whose lookup answers what the test says and counts its calls.
class ScriptedBrowser : public AbstractPreferredBrowser
{
public:
    using AbstractPreferredBrowser::AbstractPreferredBrowser;
    // Returned by every lookup; empty means nothing was found.
    QString found;
    int lookups = 0;

protected:
    // Ignores the context and counts each call, so the tests can tell when a lookup happened.
    QString FindPath(const Context&) override
    {
        ++lookups;
        return found;
    }
};

// Counts the writes of "PreferredBrowser" of an INI settings file.
class CountingSettings : public App::SettingsManager
{
public:
    using App::SettingsManager::SettingsManager;
    // Counts only writes of PreferredBrowser, then stores the value as the base class does.
    void SetString(const std::string& key, const std::string& value) override
    {
        if (key == "PreferredBrowser")
            ++writes;
        App::SettingsManager::SetString(key, value);
    }
    int writes = 0;
};

// Creates an empty file, so that existence checks on the returned path succeed; the file is closed
// when this function returns.
QString MakeFile(const QTemporaryDir& folder, const QString& name)
{
    QFile file(folder.filePath(name));
    file.open(QIODevice::WriteOnly);
    return file.fileName();
}

class PreferredBrowserTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    // Built after folder, which it needs, by declaration order.
    std::shared_ptr<CountingSettings> settings = std::make_shared<CountingSettings>(folder.filePath("settings.ini"));
    std::string Stored() const { return settings->GetString("PreferredBrowser", "<none>"); }
};

TEST_F(PreferredBrowserTest, AStoredExistingPathIsTakenWithoutLookupAndWrittenOnce)
{
    const QString stored = MakeFile(folder, "firefox.exe");
    ScriptedBrowser browser(settings);
    int contexts = 0;
    // The callback supplies the context on the first Path call. Its third field is the stored
    // path, and its second, empty here, is the browser named by the installer.
    browser.SetContextCallback([&] {
        ++contexts;
        return Context{"en_US", "", stored};
    });
    EXPECT_EQ(stored, browser.Path());
    EXPECT_EQ(stored, browser.Path());
    EXPECT_EQ(0, browser.lookups);
    // The existing stored file is taken without a lookup, and it is written back once.
    EXPECT_EQ(1, contexts) << "a usable path is kept in memory";
    EXPECT_EQ(1, settings->writes);
    EXPECT_EQ(stored.toStdString(), Stored());
}

TEST_F(PreferredBrowserTest, ABrowserNamedByTheInstallerAlwaysMeansALookup)
{
    const QString stored = MakeFile(folder, "old.exe");
    const QString found = MakeFile(folder, "chrome.exe");
    ScriptedBrowser browser(settings);
    browser.found = found;
    // A non-empty installer browser makes every Init look the browser up, even over an existing
    // stored file. The found path replaces the stored one, and the second Init finds the same
    // path, so nothing new is written.
    browser.Init({"", "chrome.exe", stored});
    browser.Init({"", "chrome.exe", stored});
    EXPECT_EQ(2, browser.lookups);
    EXPECT_EQ(found, browser.Path());
    EXPECT_EQ(1, settings->writes) << "an unchanged path is not written again";
    EXPECT_EQ(found.toStdString(), Stored());
}

TEST_F(PreferredBrowserTest, ADeletedStoredFileEmptiesThePathAndTheNextCallLooksAgain)
{
    const QString stored = MakeFile(folder, "firefox.exe");
    ScriptedBrowser browser(settings);
    browser.SetContextCallback([&] { return Context{"", "", stored}; });
    ASSERT_EQ(stored, browser.Path());
    // Once the file is gone, the next Path empties the path, stores "" and looks once, finding
    // nothing. Counting the first write, that makes three writes after two failed calls.
    QFile::remove(stored);

    EXPECT_EQ(QString(), browser.Path());
    EXPECT_EQ("", Stored());
    EXPECT_EQ(1, browser.lookups);
    EXPECT_EQ(QString(), browser.Path());
    EXPECT_EQ(2, browser.lookups) << "an empty path is looked for at every call";
    EXPECT_EQ(3, settings->writes) << "an empty result is stored every time";
}

TEST_F(PreferredBrowserTest, WithoutCallbackOrSettingsThePathStaysAsInitLeftIt)
{
    const QString stored = MakeFile(folder, "firefox.exe");
    // With an empty settings pointer and no context callback, Path keeps Init's path even after
    // the file is deleted.
    App::PreferredBrowser browser(std::shared_ptr<App::IProductSettingsManager>{});
    browser.Init({"", "", stored});
    QFile::remove(stored);
    EXPECT_EQ(stored, browser.Path());
    EXPECT_EQ("firefox.exe", browser.Name().toStdString());
}

TEST_F(PreferredBrowserTest, NameAndUserAgentFollowTheExecutableFileName)
{
    struct Case
    {
        const char* file;
        const char* name;
        const char* agentOf;
    } const cases[] = {
        {"firefox.exe", "firefox.exe", "firefox.exe"},
        {"Firefox.exe", "Firefox.exe", "browser.exe"},
        {"msedge.exe", "msedge.exe", "msedge.exe"},
        {"", "", "browser.exe"},
    };
    // Name is the file name as found, case kept. The user agent is looked up by that name and
    // falls back to the "browser.exe" entry for an unknown or empty name; "Firefox.exe" gets that
    // fallback. The map holds seven entries.
    for (const Case& c : cases) {
        ScriptedBrowser browser(nullptr);
        browser.found = *c.file ? folder.filePath(c.file) : QString();
        // The installer name "x" forces a lookup, which returns this case's file.
        browser.Init({"", "x", ""});
        EXPECT_EQ(c.name, browser.Name().toStdString()) << c.file;
        EXPECT_EQ(AbstractPreferredBrowser::m_UserAgentMap.at(c.agentOf), browser.UserAgent()) << c.file;
    }
    EXPECT_EQ(7u, AbstractPreferredBrowser::m_UserAgentMap.size());
}

TEST_F(PreferredBrowserTest, CopiesShareTheSettingsAndKeepThePath)
{
    const QString stored = MakeFile(folder, "chrome.exe");
    ScriptedBrowser browser(settings);
    browser.Init({"", "", stored});
    // The copy starts with the original's path. A later Init on the copy writes to the shared
    // settings but leaves the original's in-memory path as it was.
    ScriptedBrowser copy(browser);
    EXPECT_EQ(stored, copy.Path());
    copy.found = MakeFile(folder, "firefox.exe");
    copy.Init({"", "firefox.exe", ""});
    EXPECT_EQ(copy.found.toStdString(), Stored());
    EXPECT_EQ(stored, browser.Path());
}

TEST(PreferredBrowserConstruction, EveryManagerIsRequired)
{
    const auto laf = std::make_shared<TestSupport::FakeLookAndFeel>();
    const TemporarySettings temporary;
    const auto s = temporary.settings;
    // Each attempt leaves exactly one of the three managers empty, and each must throw the NotNull
    // logic_error.
    const auto attempts = {
        std::make_tuple(std::shared_ptr<App::ILookAndFeelManager>(), s, s),
        std::make_tuple(std::shared_ptr<App::ILookAndFeelManager>(laf), std::shared_ptr<App::SettingsManager>(), s),
        std::make_tuple(std::shared_ptr<App::ILookAndFeelManager>(laf), s, std::shared_ptr<App::SettingsManager>()),
    };
    for (const auto& [l, product, installer] : attempts) {
        try {
            App::PreferredBrowser browser(l, product, installer);
            ADD_FAILURE() << "built without a manager";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ("NotNull can not initialized by null", error.what());
        }
    }
}

// The stages of the lookup, over a registry and processes the test makes up.
struct FakeRegistry : Util::IBrowserRegistry
{
    QStringList MuiCacheKeys() const override
    {
        ++reads;
        return mui;
    }
    QStringList StartMenuCommands(Root root) const override
    {
        ++reads;
        // CurrentUser gets the user list; any other root gets the machine list.
        return root == Root::CurrentUser ? user : machine;
    }
    QStringList mui, user, machine;
    // mutable because the reads are counted inside const methods.
    mutable int reads = 0;
};

class BrowserLookupTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    FakeRegistry registry;
    App::ProcessMap processes;
    QString Find(const QString& name)
    {
        // The lookup gets the test's process map through a callback, together with the fake
        // registry.
        return App::FindBrowserExecutable(name, [this] { return processes; }, registry);
    }
    QString File(const QString& relative)
    {
        // Creates the parent folders first, so relative paths that include folders work.
        QDir(folder.path()).mkpath(QFileInfo(relative).path());
        return MakeFile(folder, relative);
    }
};

TEST_F(BrowserLookupTest, ARunningBrowserIsFoundBeforeTheRegistryIsRead)
{
    processes["firefox.exe"] = File("run/firefox.exe");
    registry.machine = QStringList{File("reg/firefox.exe")};
    EXPECT_EQ(processes["firefox.exe"], Find("firefox.exe"));
    // A running process with exactly this name wins, and the registry is never read.
    EXPECT_EQ(0, registry.reads);
}

TEST_F(BrowserLookupTest, AnotherCaseMissesTheExactStagesAndFindsTheRegisteredBrowser)
{
    processes["firefox.exe"] = File("run/firefox.exe");
    registry.mui = QStringList{File("mui/firefox.exe") + ".FriendlyAppName"};
    registry.machine = QStringList{"\"" + File("reg/FireFox.EXE") + "\""};
    // "Firefox.exe" misses the process entry and the MUI record, which match the name exactly. The
    // quoted start menu command matches whatever its case, so the registered path is returned.
    EXPECT_EQ(folder.filePath("reg/FireFox.EXE"), Find("Firefox.exe"));
}

TEST_F(BrowserLookupTest, TheShellRecordGivesThePathUpToTheLastExe)
{
    const QString path = File("a.exe.dir/chrome.exe");
    // A MUI value is cut after its last ".exe", so "a.exe.dir/chrome.exe.ApplicationCompany" still
    // gives the full path, and so does the .FriendlyAppName record after it.
    registry.mui = QStringList{path + ".ApplicationCompany", path + ".FriendlyAppName", File("b/chrome.EXE") + ".FriendlyAppName"};
    EXPECT_EQ(path, Find("chrome.exe"));

    registry.mui = QStringList{File("b/chrome.EXE") + ".FriendlyAppName"};
    EXPECT_EQ(QString(), Find("chrome.exe")) << "an extension only in capitals gives no candidate";
}

TEST_F(BrowserLookupTest, StartMenuCommandsMustNameAnExistingFileAlone)
{
    const QString path = File("reg/chrome.exe");
    struct Case
    {
        // A command counts only if, once its quotes are removed, it is the path of an existing
        // file; a trailing argument or a missing file gives nothing.
        QString command;
        QString expected;
    } const cases[] = {
        {"\"" + path + "\"", path},
        {"\"" + path + "\" --new-window", QString()},
        {folder.filePath("reg/missing/chrome.exe"), QString()},
    };
    for (const Case& c : cases) {
        registry.machine = QStringList{c.command};
        EXPECT_EQ(c.expected, Find("chrome.exe")) << c.command.toStdString();
    }
}

TEST_F(BrowserLookupTest, TheUsersBrowserWinsOverTheMachines)
{
    registry.machine = QStringList{File("machine/opera.exe")};
    registry.user = QStringList{File("user/opera.exe")};
    // When both lists name an existing file, the current user's path comes first.
    EXPECT_EQ(folder.filePath("user/opera.exe"), Find("opera.exe"));
}

TEST_F(BrowserLookupTest, AnEmptyNameFindsNothingWithoutLooking)
{
    processes[""] = File("x/.exe");
    registry.machine = QStringList{File("y/.exe")};
    // An empty name returns at once, even though files named ".exe" exist in every stage; the
    // registry is never read.
    EXPECT_EQ(QString(), Find(""));
    EXPECT_EQ(0, registry.reads);
}

TEST(ProcessMap, ListsThisTestProgramAndAsksTheFilter)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLower();
    // Keys are lower-case file names of running programs, and each value is the program's path.
    // The filter decides which names are kept; an empty std::function throws when it is called.
    const App::ProcessMap all = App::GetCurrentProcessMap([](const QString& name) { return !name.isEmpty(); });
    ASSERT_EQ(1u, all.count(self));
    EXPECT_EQ(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath(),
              QFileInfo(all.at(self)).canonicalFilePath());
    EXPECT_TRUE(App::GetCurrentProcessMap([](const QString&) { return false; }).empty());
    EXPECT_THROW(App::GetCurrentProcessMap({}), std::bad_function_call);
}

// Opening web addresses through Qt reaches the browser script, never a real browser.
class UrlHandlerTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    TemporarySettings product;
    TemporarySettings installer;
    std::shared_ptr<TestSupport::FakeLookAndFeel> laf = std::make_shared<TestSupport::FakeLookAndFeel>();

    // Writes the recording browser script at the path and returns that path.
    QString Script(const QString& name)
    {
        const QString path = folder.filePath(name);
        TestSupport::WriteRecordingBrowser(path);
        return path;
    }
    // Waits for the script's ".args" record and returns its non-empty lines, or {"<no start>"}
    // when it never appears or cannot be opened.
    static QStringList RecordedArguments(const QString& script)
    {
        QFile record(script + ".args");
        if (!TestSupport::WaitUntil([&] { return record.exists(); }) || !record.open(QIODevice::ReadOnly))
            return {"<no start>"};
        return QString::fromUtf8(record.readAll()).split('\n', Qt::SkipEmptyParts);
    }
};

TEST_F(UrlHandlerTest, AWebAddressStartsThePreferredBrowserWithItAsTheOneArgument)
{
    const QString script = Script("browser");
    product.settings->SetString("PreferredBrowser", script.toStdString());
    App::PreferredBrowser browser(laf, product.settings, installer.settings);

    const QUrl url("https://example.test/a b?q=1;rm -rf ~&x=$(id)");
    // Building the PreferredBrowser above is what routes QDesktopServices to the script. Spaces
    // and shell characters in the URL arrive unchanged, as QUrl::toString gives them.
    ASSERT_TRUE(QDesktopServices::openUrl(url));
    EXPECT_EQ((QStringList{"1", url.toString()}), RecordedArguments(script));
}

TEST_F(UrlHandlerTest, TheInstallersBrowserIsFoundThroughTheBrowserVariable)
{
    const QString script = Script("firefox");
    const QString stale = Script("stale");
    QFile::remove(stale);
    // The stored path is stale and the installer names firefox.exe, so a lookup is needed.
    // BROWSER, with %s for the address, leads to the script, and the path found there is stored.
    product.settings->SetString("PreferredBrowser", stale.toStdString());
    installer.settings->SetString("Browser", "firefox.exe");
    const ScopedEnvironment browserVariable("BROWSER", QFile::encodeName(script) + " %s");
    // Nothing else on the path: the desktop's default is not asked.
    const ScopedEnvironment path("PATH", QFile::encodeName(folder.filePath("empty")));
    App::PreferredBrowser browser(laf, product.settings, installer.settings);

    ASSERT_TRUE(QDesktopServices::openUrl(QUrl("http://example.test/")));
    EXPECT_EQ((QStringList{"1", "http://example.test/"}), RecordedArguments(script));
    EXPECT_EQ(script.toStdString(), product.settings->GetString("PreferredBrowser", ""));
}

TEST_F(UrlHandlerTest, AMissingBrowserNeverMakesALinkWaitForTheDesktopsAnswer)
{
    // The desktop names "chrome" as its default browser only once the test lets it answer.
    const QString chrome = Script("chrome");
    QDir(folder.path()).mkpath("bin");
    QDir(folder.path()).mkpath("share/applications");
    const QString desktop = folder.filePath("bin/xdg-settings");
    {
        QFile script(desktop);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The fake xdg-settings records each call, blocks until a ".go" file exists, then marks
        // that it answered and prints the desktop entry's name.
        script.write("#!/bin/sh\necho asked >> \"$0.asked\"\n"
                     "while [ ! -e \"$0.go\" ]; do sleep 0.01; done\n"
                     "echo answered > \"$0.answered\"\necho chrome.desktop\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile entry(folder.filePath("share/applications/chrome.desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        // The entry's Exec line names the chrome script, so once the desktop answers, the lookup
        // resolves to that script.
        entry.write("[Desktop Entry]\nExec=" + QFile::encodeName(chrome) + " %U\n");
    }
    const ScopedEnvironment path("PATH", QFile::encodeName(folder.filePath("bin")));
    const ScopedEnvironment dataDirs("XDG_DATA_DIRS", QFile::encodeName(folder.filePath("share")));
    const ScopedEnvironment browserVariable("BROWSER", "");
    installer.settings->SetString("Browser", "chrome.exe");
    App::PreferredBrowser browser(laf, product.settings, installer.settings);

    // Missing among the running programs and on the path: the link goes to the system at once.
    ASSERT_TRUE(QDesktopServices::openUrl(QUrl("https://example.test/first")));
    // Released only after openUrl has already returned, which shows the link did not wait for the
    // desktop.
    QFile(desktop + ".go").open(QIODevice::WriteOnly);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return QFile::exists(desktop + ".answered"); }))
        << "the desktop was still being asked when the link had been handled";

    EXPECT_TRUE(TestSupport::WaitUntil([&] { return browser.Path() == chrome; }))
        << "its answer is taken once it is in";
    QFile asked(desktop + ".asked");
    ASSERT_TRUE(asked.open(QIODevice::ReadOnly));
    // One line in the ".asked" file: the desktop was asked once for this browser.
    EXPECT_EQ("asked\n", asked.readAll().toStdString()) << "asked once per run";
}

TEST_F(UrlHandlerTest, WithoutABrowserNothingIsStartedAndTheEmptyPathIsStored)
{
    const QString stale = Script("gone");
    QFile::remove(stale);
    // The stored path is stale and no browser can be found, so the empty result replaces it and no
    // record is written.
    product.settings->SetString("PreferredBrowser", stale.toStdString());
    App::PreferredBrowser browser(laf, product.settings, installer.settings);
    // The offscreen platform opens nothing when the handler falls back to the system.
    QDesktopServices::openUrl(QUrl("https://example.test/"));
    EXPECT_EQ("", product.settings->GetString("PreferredBrowser", "<none>"));
    EXPECT_FALSE(QFile::exists(stale + ".args"));
}

TEST_F(UrlHandlerTest, OnlyWebAddressesReachTheBrowser)
{
    const QString script = Script("browser");
    App::PreferredBrowser browser(product.settings);
    browser.Init({"", "", script});
    // Only http and https reach the browser: the four other addresses start nothing, so the record
    // holds only the last address.
    App::URLHandler handler(nullptr, browser);
    for (const char* other : {"file:///etc/passwd", "mailto:someone@example.test", "-x", "ftp://example.test/"})
        handler.OpenURLWithPreferredBrowser(QUrl(other));
    handler.OpenURLWithPreferredBrowser(QUrl("https://example.test/last"));
    EXPECT_EQ((QStringList{"1", "https://example.test/last"}), RecordedArguments(script));
}

TEST_F(UrlHandlerTest, ABrowserBuiltAgainKeepsTheLinksWhenTheOldOneGoes)
{
    const QString script = Script("browser");
    product.settings->SetString("PreferredBrowser", script.toStdString());
    auto old = std::make_unique<App::PreferredBrowser>(laf, product.settings, installer.settings);
    const App::PreferredBrowser replacement(laf, product.settings, installer.settings);
    // The links opened after the old browser is destroyed still reach the script through the
    // replacement.
    old.reset();
    ASSERT_TRUE(QDesktopServices::openUrl(QUrl("https://example.test/again")));
    EXPECT_EQ((QStringList{"1", "https://example.test/again"}), RecordedArguments(script));
}

TEST_F(UrlHandlerTest, TheHandlerIsWithdrawnWithTheBrowser)
{
    {
        // Once the browser leaves this scope, the handler is withdrawn and openUrl returns false.
        App::PreferredBrowser browser(laf, product.settings, installer.settings);
    }
    // With no handler left, the offscreen platform's own answer comes back: nothing opened.
    EXPECT_FALSE(QDesktopServices::openUrl(QUrl("https://example.test/after")));
}

} // namespace
