/*
 * Tests theme discovery, localized theme titles, and what SetTheme does. SetTheme registers a
 * theme's resource files, joins their style sheets in order, fills placeholders for the current
 * locale, runs an optional preprocessor and notifies observers. Each test builds a ResourceRoot
 * with themes/<name> folders holding a title file and .rcc files, and creates a TestManager. It
 * then reads back theme and locale lists, GetUnitedStylesheet, the ThemeDescription entries
 * recorded in applied, captured log lines, and whether a ":/" path resolves in Qt's resource
 * system. Registered resources outlive the manager, so tests that set a theme clear it again with
 * ThemeCleared or SetTheme("").
 */
#include "Core/JsonReader.h"
#include "LookAndFeelFixture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace {

using LookAndFeelTest::MarkingPreprocessor;
using LookAndFeelTest::RecordingObserver;
using LookAndFeelTest::ResourceRoot;
using LookAndFeelTest::TestManager;
using Strings = std::vector<std::string>;

// The order GetThemes and GetLocales return is not asserted, so results are sorted before
// comparing.
Strings Sorted(const std::list<std::string>& names)
{
    Strings sorted(names.begin(), names.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

Strings AsVector(const std::list<std::string>& names) { return Strings(names.begin(), names.end()); }

// A ":/" path exists only while some registered resource file provides it.
bool Registered(const char* path) { return QFile::exists(QString::fromLatin1(path)); }

// Resources stay registered after a manager is gone: every test ends with no theme set, so the
// next one starts from Qt's own resources only.
struct ThemeCleared
{
    App::LookAndFeelManager& manager;
    // Runs even when an assertion ends the test early, so the theme's resources are always
    // unregistered.
    ~ThemeCleared() { manager.SetTheme(""); }
};

// A.rcc and B.rcc define placeholders at every level; C.rcc is never named.
constexpr const char* GERMAN_A_SHEET = "A{p1:aa;p2:al;p3:wa;p4:wl;p5:B;a:X;ab:Xb;n:12;t:true;open:@open}";
constexpr const char* ENGLISH_A_SHEET = "A{p1:aa;p2:aa;p3:wa;p4:wa;p5:B;a:X;ab:Xb;n:12;t:true;open:@open}";

// Every sheet is followed by a newline, in this order: A's style, A's fonts, B's style, B's fonts,
// then the two product sheets, which are empty here.
std::string JoinedSheet(const std::string& aSheet) { return aSheet + "\nA-fonts\nB{p5:B}\nB-fonts\n\n\n"; }

TEST(LookAndFeelThemes, DiscoveryByBaseNameWithReadableTitle)
{
    ResourceRoot root;
    root.AddTheme("Dark", "{}");
    root.AddTheme("Light", "{}");
    // Has no title file, so it is not listed.
    root.Folder("themes/NoTitle");
    // Listed by base name, and only when themes/<base name> holds the title file.
    root.Folder("themes/Dark.v2");
    root.Folder("themes.old/Light");
    root.Folder("themes.old/Old");
    root.Folder("locales/de_DE");
    root.Folder("locales/en_US");
    // Listed as sr_RS by base name. Folders outside themes and locales are ignored.
    root.Folder("locales/sr_RS.latin");
    root.Folder("other/NotATheme");

    const TestManager manager(root);
    EXPECT_EQ(Sorted(manager.GetThemes()), (Strings{"Dark", "Dark", "Light", "Light"}));
    EXPECT_EQ(Sorted(manager.GetLocales()), (Strings{"de_DE", "en_US", "sr_RS"}));
    EXPECT_EQ(manager.GetCurrentTheme(), "");
    EXPECT_EQ(manager.GetCurrentLocale(), "");
}

TEST(LookAndFeelThemes, RootWithoutResourcesFolderIsEmptyAndSilent)
{
    const ResourceRoot root;
    // Captures logging, so the test can prove an empty root warns and errs nothing.
    const TestSupport::LogCapture log;
    const TestManager manager(root);
    EXPECT_TRUE(manager.GetThemes().empty());
    EXPECT_TRUE(manager.GetLocales().empty());
    EXPECT_TRUE(log.Messages(google::GLOG_WARNING).empty());
    EXPECT_TRUE(log.Messages(google::GLOG_ERROR).empty());
}

TEST(LookAndFeelThemes, TitleInTheCurrentLocaleElseTheNameWithAWarning)
{
    ResourceRoot root;
    // The Russian title is given as JSON escapes and checked as UTF-8 below.
    root.AddTheme("Dark", R"({"en_US": "Dark", "de_DE": "Dunkel", "ru_RU": "\u0422\u0451\u043c\u043d\u0430\u044f"})");
    for (const char* locale : {"de_DE", "en_US", "ru_RU", "fr_FR"})
        root.Folder(QStringLiteral("locales/") + locale);
    TestManager manager(root);

    struct Case
    {
        const char* locale;
        const char* theme;
        std::string title;
        bool warned;
    };
    const Case cases[] = {
        {"de_DE", "Dark", "Dunkel", false},
        {"ru_RU", "Dark", "Тёмная", false},
        {"fr_FR", "Dark", "Dark", true},
        {"de_DE", "Missing", "Missing", true},
    };
    // The capture is made after SetLocale, so only warnings from the title lookup are counted.
    for (const Case& c : cases) {
        manager.SetLocale(c.locale);
        const TestSupport::LogCapture log;
        EXPECT_EQ(manager.GetLocalizedThemeName(c.theme), c.title) << c.locale << " " << c.theme;
        const Strings expected = c.warned ? Strings{std::string("No title found for theme [") + c.theme
                                                    + "] on language [" + c.locale + "]!"}
                                          : Strings{};
        EXPECT_EQ(log.Messages(google::GLOG_WARNING), expected);
    }
}

TEST(LookAndFeelThemes, UnreadableTitleDescriptionLeavesTheConstructor)
{
    ResourceRoot root;
    root.AddTheme("Broken", "{\"en_US\": ");
    // Title files are read during construction, so malformed JSON makes the constructor throw.
    EXPECT_THROW(TestManager{root}, std::runtime_error);
}

// What this process has read from files and pipes so far.
std::uint64_t BytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    EXPECT_TRUE(io.open(QIODevice::ReadOnly | QIODevice::Text));
    for (QByteArray line = io.readLine(); !line.isEmpty(); line = io.readLine()) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toULongLong();
    }
    ADD_FAILURE() << "no rchar in /proc/self/io";
    return 0;
}

TEST(LookAndFeelThemes, ATitleFileOverTheSizeBoundIsRefusedWithoutBeingReadWhole)
{
    ResourceRoot root;
    root.AddTheme("Huge", "{}");
    {
        QFile titles(QString::fromStdString(root.Path()) + QStringLiteral("/resources/themes/Huge/ThemeName"));
        // The file is twice the reader's limit. Resizing only extends it, so nothing is written.
        ASSERT_TRUE(titles.resize(2 * static_cast<qint64>(Core::JsonReader::kMaxSize))); // sparse: no disk used
    }
    const std::uint64_t before = BytesRead();
    EXPECT_THROW(TestManager{root}, std::runtime_error);
    // The constructor may read at most the limit plus 8 MiB (8 << 20 = 8,388,608 bytes) of slack
    // for other reads. A whole read of the oversized file would exceed that.
    EXPECT_LT(BytesRead() - before, Core::JsonReader::kMaxSize + (std::uint64_t{8} << 20));
}

TEST(LookAndFeelThemes, NamedResourcesJoinInNameOrderWithPlaceholdersByPrecedence)
{
    ResourceRoot root;
    // Files are listed C, B, A, but the names A then B set the joining order, and C is never
    // registered.
    root.AddTheme("T", "{}", {"C.rcc", "B.rcc", "A.rcc"});
    root.Folder("locales/de_DE");
    root.Folder("locales/en_US");
    TestManager manager(root, {"A", "B"});
    const ThemeCleared cleared{manager};

    manager.SetLocale("de_DE");
    manager.SetTheme("T");
    // applied is filled by the TestManager override each time a theme is applied.
    ASSERT_EQ(manager.applied.size(), 1u) << "SetTheme applies through the virtual table";
    const App::ILookAndFeelManager::ThemeDescription& description = manager.applied.front();
    EXPECT_EQ(AsVector(description.styleSheets),
              (Strings{":/A/style.qss", ":/A/fonts_win.qss", ":/B/style.qss", ":/B/fonts_win.qss", ":/productStyle.qss",
                       ":/productStyle_win.qss"}));
    EXPECT_EQ(AsVector(description.fontDescriptions), (Strings{":/A/fonts.json", ":/B/fonts.json"}));
    EXPECT_EQ(AsVector(description.fontManifests), (Strings{":/A/fonts.manifest", ":/B/fonts.manifest"}));
    EXPECT_EQ(manager.GetUnitedStylesheet(), JoinedSheet(GERMAN_A_SHEET));
    EXPECT_TRUE(Registered(":/A/style.qss"));
    EXPECT_FALSE(Registered(":/C/style.qss")) << "a resource file that is not named is not registered";

    // The locale's placeholders change only when the theme is applied again.
    manager.SetLocale("en_US");
    EXPECT_EQ(manager.GetUnitedStylesheet(), JoinedSheet(GERMAN_A_SHEET));
    const auto preprocessor = std::make_shared<MarkingPreprocessor>();
    manager.SetQssPreprocessor(preprocessor);
    EXPECT_EQ(manager.GetUnitedStylesheet(), JoinedSheet(GERMAN_A_SHEET)) << "setting a preprocessor applies nothing";
    manager.SetTheme("T");
    EXPECT_EQ(manager.GetUnitedStylesheet(), JoinedSheet(ENGLISH_A_SHEET) + "/*processed*/");
    ASSERT_EQ(preprocessor->seen.size(), 1u);
    EXPECT_EQ(preprocessor->seen.front().toStdString(), JoinedSheet(ENGLISH_A_SHEET))
        << "the preprocessor runs last, on the replaced sheet";
}

// With no names, all three .rcc files contribute two sheets each, plus the two product sheets,
// which makes 8. notes.txt is not a resource and adds nothing.
TEST(LookAndFeelThemes, WithoutResourceNamesEveryResourceFileContributes)
{
    ResourceRoot root;
    root.AddTheme("T", "{}", {"A.rcc", "B.rcc", "C.rcc"});
    root.Write("themes/T/notes.txt", "not a resource");
    TestManager manager(root);
    const ThemeCleared cleared{manager};

    manager.SetTheme("T");
    ASSERT_EQ(manager.applied.size(), 1u);
    const Strings sheets = AsVector(manager.applied.front().styleSheets);
    ASSERT_EQ(sheets.size(), 8u);
    EXPECT_EQ(Strings(sheets.end() - 2, sheets.end()), (Strings{":/productStyle.qss", ":/productStyle_win.qss"}));
    const std::string united = manager.GetUnitedStylesheet();
    // The order among A, B and C is not fixed here, so each part is only searched for.
    for (const char* part : {"A-fonts\n", "B{p5:B}\nB-fonts\n", "C{}\nC-fonts\n"})
        EXPECT_NE(united.find(part), std::string::npos) << part;
    EXPECT_TRUE(Registered(":/C/style.qss"));
}

TEST(LookAndFeelThemes, EmptyThemeClearsWithoutRebuildOrNotification)
{
    ResourceRoot root;
    root.AddTheme("T", "{}", {"A.rcc", "B.rcc"});
    TestManager manager(root, {"A", "B"});
    RecordingObserver observer;
    manager.SetTheme("T");
    const std::string sheet = manager.GetUnitedStylesheet();
    // Registered after the first SetTheme, so it records only what clearing does.
    manager.RegisterObserver(&observer);
    QPixmapCache::insert(QStringLiteral("cached"), QPixmap(4, 4));

    manager.SetTheme("");
    EXPECT_EQ(manager.GetCurrentTheme(), "");
    // Clearing keeps the last united sheet, records no new applied entry and sends no event. It
    // does unregister the resources and flush QPixmapCache.
    EXPECT_EQ(manager.GetUnitedStylesheet(), sheet);
    EXPECT_TRUE(observer.events.empty());
    EXPECT_EQ(manager.applied.size(), 1u);
    EXPECT_FALSE(Registered(":/A/style.qss"));
    QPixmap cached;
    EXPECT_FALSE(QPixmapCache::find(QStringLiteral("cached"), &cached));
    manager.UnregisterObserver(&observer);
}

TEST(LookAndFeelThemes, MissingThemeFolderLogsAndStillBecomesCurrent)
{
    ResourceRoot root;
    root.AddTheme("T", "{}", {"A.rcc"});
    TestManager manager(root, {"A"});
    const ThemeCleared cleared{manager};
    RecordingObserver observer;
    manager.RegisterObserver(&observer);
    // The exact error logged for the missing folder.
    const std::string error = "The directory [" + root.Path() + "/resources/themes/Nope] doesn't exist!";

    const TestSupport::LogCapture log;
    manager.SetTheme("Nope");
    EXPECT_EQ(manager.GetCurrentTheme(), "Nope");
    // With no folder, only the two empty product sheets remain.
    EXPECT_EQ(manager.GetUnitedStylesheet(), "\n\n") << "the two product sheets alone";
    EXPECT_EQ(observer.events, (Strings{"theme:Nope"}));
    EXPECT_EQ(log.Messages(google::GLOG_ERROR), (Strings{error}));

    manager.SetTheme("T");
    // Switching to T first clears Nope, which lists its missing folder again and logs the same
    // error a second time.
    EXPECT_EQ(log.Messages(google::GLOG_ERROR), (Strings{error, error})) << "clearing lists the folder again";
    EXPECT_EQ(observer.events, (Strings{"theme:Nope", "theme:T"}));
    manager.UnregisterObserver(&observer);
}

TEST(LookAndFeelThemes, ReselectingAThemeDoesNotShadowTheNextOne)
{
    ResourceRoot root;
    // Both themes carry :/Application/style.qss.
    root.AddTheme("One", "{}", {"one/Application.rcc"});
    root.AddTheme("Two", "{}", {"two/Application.rcc"});
    TestManager manager(root, {"Application"});
    RecordingObserver observer;
    manager.RegisterObserver(&observer);

    manager.SetTheme("One");
    manager.SetTheme("One");
    // Selecting One again registers its file a second time.
    EXPECT_EQ(manager.applied.size(), 2u) << "setting the current theme again rebuilds";
    EXPECT_EQ(manager.GetUnitedStylesheet(), "one\n\n\n\n");
    manager.SetTheme("Two");
    // Shows "two", so every registration of One was undone before Two was registered, not just the
    // latest.
    EXPECT_EQ(manager.GetUnitedStylesheet(), "two\n\n\n\n");
    EXPECT_EQ(observer.events, (Strings{"theme:One", "theme:One", "theme:Two"}));

    manager.SetTheme("");
    EXPECT_FALSE(Registered(":/Application/style.qss")) << "every registration is undone";
    manager.UnregisterObserver(&observer);
}

TEST(LookAndFeelThemes, AThemeFileRemovedWhileRegisteredIsStillUnregistered)
{
    ResourceRoot root;
    // Both themes carry :/Application/style.qss.
    root.AddTheme("One", "{}", {"one/Application.rcc"});
    root.AddTheme("Two", "{}", {"two/Application.rcc"});
    TestManager manager(root, {"Application"});

    manager.SetTheme("One");
    ASSERT_EQ(manager.GetUnitedStylesheet(), "one\n\n\n\n");
    // The file disappears while it is still registered.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(root.Path()) + "/resources/themes/One/Application.rcc"));
    manager.SetTheme("Two");
    // Unregistering still succeeds without the file, so Two's content is not shadowed.
    EXPECT_EQ(manager.GetUnitedStylesheet(), "two\n\n\n\n") << "the removed file of the last theme shadows nothing";

    manager.SetTheme("");
    EXPECT_FALSE(Registered(":/Application/style.qss")) << "every registration is undone";
}

TEST(LookAndFeelThemes, ObserversToldInOrderUntilUnregistered)
{
    ResourceRoot root;
    root.AddTheme("T", "{}");
    TestManager manager(root);
    const ThemeCleared cleared{manager};
    std::vector<std::string> calls;
    struct Named : App::ILookAndFeelObserver
    {
        Named(std::string n, std::vector<std::string>& c) : name(std::move(n)), calls(c) {}
        void OnLocaleChanged(const std::string& l) override { calls.push_back(name + ":" + l); }
        void OnThemeChanged(const std::string& t) override { calls.push_back(name + ":" + t); }
        std::string name;
        std::vector<std::string>& calls;
    } first("first", calls), second("second", calls);

    // first is registered twice and nullptr once. The calls below show first told once, and the
    // null entry never called.
    manager.RegisterObserver(&first);
    manager.RegisterObserver(&second);
    manager.RegisterObserver(&first);
    manager.RegisterObserver(nullptr);
    manager.SetTheme("T");
    manager.UnregisterObserver(&first);
    manager.UnregisterObserver(nullptr);
    // The same theme notifies again. UnregisterObserver(nullptr) removes nothing, so second hears
    // it.
    manager.SetTheme("T");
    EXPECT_EQ(calls, (Strings{"first:T", "second:T", "second:T"}));
    manager.UnregisterObserver(&second);
}

} // namespace
