/*
 * Tests how the look-and-feel manager chooses a locale, loads translation files and notifies
 * observers. Each test builds a temporary ResourceRoot with locales/<locale> folders and sometimes
 * .qm files, then constructs a TestManager with optional resource names and a list of system
 * interface languages. It calls SetLocale or Initialize and checks three things: GetCurrentLocale,
 * the events a RecordingObserver collected, and what QCoreApplication::translate now returns. The
 * parameterised suite covers how a request falls back through the system languages to a default.
 * The other tests cover translator installation and removal, repeated requests, Qt's own
 * catalogue, missing folders, re-entrant observers and the order Initialize uses.
 */
#include "LookAndFeelFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QKeySequence>

namespace {

using LookAndFeelTest::RecordingObserver;
using LookAndFeelTest::ResourceRoot;
using LookAndFeelTest::TestManager;
using Strings = std::vector<std::string>;

// Qt asks every installed translator for the source text in the "LookAndFeelTest" context. When
// none answers, the source comes back unchanged, so a result of "Hello" means no translator
// matched.
std::string Translated(const char* source)
{
    return QCoreApplication::translate("LookAndFeelTest", source).toStdString();
}

// Counts the language changes the application object is sent (one per translator installed
// or removed).
class LanguageChanges : public QObject
{
public:
    // The filter sits on the application object itself, so it sees every LanguageChange sent
    // there. The destructor removes it, so the filter never outlives this object.
    LanguageChanges() { QCoreApplication::instance()->installEventFilter(this); }
    ~LanguageChanges() override { QCoreApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            ++count;
        // Returning false only observes the event, so it still reaches the application.
        return false;
    }
};

// available lists the folders created under locales. uiLanguages lists the system languages in
// dash form. defaultLocale is set on the manager, requested goes to SetLocale, and expected is the
// locale that must end up current.
struct ValidationCase
{
    const char* name;
    Strings available;
    QStringList uiLanguages;
    std::string defaultLocale;
    std::string requested;
    std::string expected;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const ValidationCase& c, std::ostream* out) { *out << c.name; }

class LocaleValidation : public ::testing::TestWithParam<ValidationCase>
{
};

TEST_P(LocaleValidation, RequestEndsAsExpected)
{
    const ValidationCase& c = GetParam();
    ResourceRoot root;
    for (const std::string& locale : c.available)
        root.Folder(QStringLiteral("locales/") + QString::fromStdString(locale));
    TestManager manager(root, {}, c.uiLanguages);
    // Must be set before SetLocale, because the fallback is read during the switch.
    manager.defaultLocale = c.defaultLocale;
    RecordingObserver observer;
    manager.RegisterObserver(&observer);

    manager.SetLocale(c.requested);
    EXPECT_EQ(manager.GetCurrentLocale(), c.expected);
    // A fresh manager has no current locale yet, so the first SetLocale notifies exactly once even
    // when the result equals the request.
    EXPECT_EQ(observer.events, (Strings{"locale:" + c.expected})) << "the first switch always notifies";
    manager.UnregisterObserver(&observer);
}

const Strings GERMAN_ENGLISH = {"de_DE", "en_US"};
const QStringList SYSTEM_GERMAN_ENGLISH = {"de-DE", "en-US"};

// Example traces: with folders de_DE and en_US and system languages fr-FR then en-US, fr-FR finds
// no folder, so en-US becomes en_US. A request of pt_PT is not mapped to pt_BR, so it falls
// through to system en-US and ends as en_US. With no match at all, a default of ru_RU is used even
// though it has no folder. A folder literally named unknown is never accepted. The lambda names
// each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    LookAndFeelLocales, LocaleValidation,
    ::testing::Values(
        ValidationCase{"unknown_takes_system_language", GERMAN_ENGLISH, SYSTEM_GERMAN_ENGLISH, "unknown", "unknown",
                       "de_DE"},
        ValidationCase{"empty_like_unknown", GERMAN_ENGLISH, SYSTEM_GERMAN_ENGLISH, "unknown", "", "de_DE"},
        ValidationCase{"unavailable_takes_system_language", GERMAN_ENGLISH, SYSTEM_GERMAN_ENGLISH, "unknown", "fr_FR",
                       "de_DE"},
        ValidationCase{"available_kept", GERMAN_ENGLISH, SYSTEM_GERMAN_ENGLISH, "unknown", "en_US", "en_US"},
        ValidationCase{"later_system_language_when_first_unmatched", GERMAN_ENGLISH, {"fr-FR", "en-US"}, "unknown",
                       "unknown", "en_US"},
        ValidationCase{"portuguese_becomes_brazilian", {"pt_BR", "en_US"}, {"pt-PT"}, "unknown", "unknown", "pt_BR"},
        ValidationCase{"hong_kong_becomes_traditional", {"zh_TW", "zh_CN"}, {"zh-HK"}, "unknown", "unknown", "zh_TW"},
        ValidationCase{"simplified_chinese_stays", {"zh_TW", "zh_CN"}, {"zh-CN"}, "unknown", "unknown", "zh_CN"},
        ValidationCase{"no_match_is_english_without_folder", {"de_DE"}, {"fr-FR"}, "unknown", "unknown", "en_US"},
        ValidationCase{"no_match_is_empty_default_as_english", {"de_DE"}, {"fr-FR"}, "", "unknown", "en_US"},
        ValidationCase{"no_match_is_derived_default", {"de_DE"}, {"fr-FR"}, "ru_RU", "unknown", "ru_RU"},
        ValidationCase{"request_itself_not_normalised", {"pt_BR"}, {"en-US"}, "unknown", "pt_PT", "en_US"},
        ValidationCase{"unknown_never_kept_even_as_folder", {"unknown", "de_DE"}, {}, "unknown", "unknown", "en_US"}),
    [](const ::testing::TestParamInfo<ValidationCase>& info) { return std::string(info.param.name); });

// de_DE holds Fixture, Extra (which also translates "Bye") and a file that is no translation;
// en_US holds Fixture only.
void AddTranslations(const ResourceRoot& root)
{
    root.Copy("Fixture_de_DE.qm", "locales/de_DE/Fixture_de_DE.qm");
    root.Copy("Extra_de_DE.qm", "locales/de_DE/Extra_de_DE.qm");
    // Plain text under a .qm name, so loading this file fails.
    root.Write("locales/de_DE/Broken_de_DE.qm", "not a translation");
    root.Copy("Fixture_en_US.qm", "locales/en_US/Fixture_en_US.qm");
}

TEST(LookAndFeelLocales, TranslatorsInstalledByResourceNameAndRemovedOnSwitch)
{
    ResourceRoot root;
    AddTranslations(root);
    // fault is printed with each failed check. names are the resource names given to the manager.
    // hello is nullptr where the expected "Hello" is not fixed.
    struct Case
    {
        const char* fault;
        std::list<std::string> names;
        const char* hello;
        const char* bye;
    };
    // Fixture and Extra both translate "Hello" differently. The case pairs show the file for the
    // later name wins, whatever order the folder lists them in. With no names every file loads, so
    // only "Bye", which Extra alone translates, is checked.
    const Case cases[] = {
        {"only_named_files_load", {"Fixture"}, "Hallo", "Bye"},
        {"later_name_wins", {"Fixture", "Extra"}, "Servus", "Tschüss"},
        {"name_order_not_folder_order", {"Extra", "Fixture"}, "Hallo", "Tschüss"},
        {"broken_file_dropped_others_load", {"Broken", "Fixture"}, "Hallo", "Bye"},
        {"no_names_load_every_file", {}, nullptr, "Tschüss"},
    };
    for (const Case& c : cases) {
        {
            TestManager manager(root, c.names);
            manager.SetLocale("de_DE");
            if (c.hello != nullptr) {
                EXPECT_EQ(Translated("Hello"), c.hello) << c.fault;
            }
            EXPECT_EQ(Translated("Bye"), c.bye) << c.fault;

            manager.SetLocale("en_US");
            EXPECT_EQ(Translated("Hello"), "Hello (en)") << c.fault;
            // en_US holds no Extra file, so "Bye" returns to the source text once the German
            // translators are gone.
            EXPECT_EQ(Translated("Bye"), "Bye") << c.fault << ": the German translators are removed";
        }
        EXPECT_EQ(Translated("Hello"), "Hello") << c.fault << ": the translators go with the manager";
    }
}

TEST(LookAndFeelLocales, SameEffectiveLocaleSwitchesOnce)
{
    ResourceRoot root;
    AddTranslations(root);
    // The only system language is de-DE, and both de_DE and en_US have folders. Requests for
    // unknown and fr_FR therefore both resolve to de_DE, the locale already current.
    TestManager manager(root, {"Fixture"}, {"de-DE"});
    RecordingObserver observer;
    manager.RegisterObserver(&observer);
    // Created before the first switch, so the count covers that switch's translator installs.
    LanguageChanges changes;

    manager.SetLocale("de_DE");
    const int afterFirst = changes.count;
    // A non-zero count confirms the filter actually sees translator changes, so the later equality
    // check means something.
    EXPECT_GT(afterFirst, 0);
    manager.SetLocale("de_DE");
    manager.SetLocale("unknown");
    manager.SetLocale("fr_FR");
    EXPECT_EQ(observer.events, (Strings{"locale:de_DE"})) << "requests that end as de_DE change nothing";
    EXPECT_EQ(changes.count, afterFirst) << "no translator reloaded";
    EXPECT_EQ(Translated("Hello"), "Hallo");
    manager.UnregisterObserver(&observer);
}

// Qt's own texts (dialog buttons, file dialogs, key names) follow the interface language from
// Qt's catalogue, which the system's Qt translations package ships.
TEST(LookAndFeelLocales, QtsOwnTextsFollowTheInterfaceLanguage)
{
    ResourceRoot root;
    AddTranslations(root);
    TestManager manager(root, {"Fixture"});
    const auto qtText = [](const char* context, const char* source) {
        return QCoreApplication::translate(context, source).toStdString();
    };
    // Ctrl+O rendered as native text uses Qt's translated key names.
    const QKeySequence open(Qt::CTRL | Qt::Key_O);

    manager.SetLocale("de_DE");
    EXPECT_EQ(open.toString(QKeySequence::NativeText).toStdString(), "Strg+O");
    EXPECT_EQ(qtText("QFileDialog", "Look in:"), "Suchen in:");
    EXPECT_EQ(qtText("QPlatformTheme", "&Yes"), "&Ja");
    EXPECT_EQ(Translated("Hello"), "Hallo") << "the program's own files still win";

    manager.SetLocale("en_US");
    EXPECT_EQ(open.toString(QKeySequence::NativeText).toStdString(), "Ctrl+O");
    // After switching back, Qt's texts return to their untranslated form.
    EXPECT_EQ(qtText("QPlatformTheme", "&Yes"), "&Yes") << "the German catalogue goes with the German language";
}

TEST(LookAndFeelLocales, MissingLocaleFolderStillSwitchesAndNotifies)
{
    ResourceRoot root;
    root.Copy("Fixture_de_DE.qm", "locales/de_DE/Fixture_de_DE.qm");
    // The system language fr-FR has no folder, and later ja_JP has none either, so only the
    // default remains.
    TestManager manager(root, {"Fixture"}, {"fr-FR"});
    manager.SetLocale("de_DE");
    // Confirms the German translator is loaded before the observer is registered, so the observer
    // sees only the second switch.
    ASSERT_EQ(Translated("Hello"), "Hallo");
    RecordingObserver observer;
    manager.RegisterObserver(&observer);

    // The only folder is de_DE, so the request falls back to en_US even though en_US has no
    // folder.
    manager.SetLocale("ja_JP");
    EXPECT_EQ(manager.GetCurrentLocale(), "en_US") << "the fallback, though it has no folder";
    EXPECT_EQ(observer.events, (Strings{"locale:en_US"}));
    EXPECT_EQ(Translated("Hello"), "Hello") << "the old translators go, no new one comes";
    manager.UnregisterObserver(&observer);
}

TEST(LookAndFeelLocales, ObserverMaySwitchAgainFromItsCallback)
{
    ResourceRoot root;
    AddTranslations(root);
    TestManager manager(root, {"Fixture"});
    Strings calls;
    // Registered first. Its callback starts a nested SetLocale while the outer notification pass
    // is still running.
    struct Switcher : App::ILookAndFeelObserver
    {
        Switcher(App::ILookAndFeelManager& m, Strings& c) : manager(m), calls(c) {}
        void OnLocaleChanged(const std::string& locale) override
        {
            calls.push_back("switcher:" + locale);
            if (locale == "de_DE")
                manager.SetLocale("en_US");
        }
        void OnThemeChanged(const std::string&) override {}
        App::ILookAndFeelManager& manager;
        Strings& calls;
    } switcher(manager, calls);
    struct Recorder : App::ILookAndFeelObserver
    {
        explicit Recorder(Strings& c) : calls(c) {}
        void OnLocaleChanged(const std::string& locale) override { calls.push_back("recorder:" + locale); }
        void OnThemeChanged(const std::string&) override {}
        Strings& calls;
    } recorder(calls);
    manager.RegisterObserver(&switcher);
    manager.RegisterObserver(&recorder);

    manager.SetLocale("de_DE");
    // Order traced: the outer pass tells the switcher de_DE. The nested switch to en_US tells the
    // switcher and then the recorder. Only then does the outer pass reach the recorder with the
    // stale de_DE, so the recorder's last event is not the current locale.
    EXPECT_EQ(calls, (Strings{"switcher:de_DE", "switcher:en_US", "recorder:en_US", "recorder:de_DE"}))
        << "the nested switch notifies everyone before the outer pass goes on";
    EXPECT_EQ(manager.GetCurrentLocale(), "en_US");
    EXPECT_EQ(Translated("Hello"), "Hello (en)");
    manager.UnregisterObserver(&switcher);
    manager.UnregisterObserver(&recorder);
}

TEST(LookAndFeelLocales, InitializeSetsTheLocaleBeforeTheTheme)
{
    ResourceRoot root;
    root.AddTheme("T", "{}", {"A.rcc"});
    root.Folder("locales/de_DE");
    // Only resource A is named. Its placeholder values for de_DE differ from those for en_US.
    TestManager manager(root, {"A"});
    RecordingObserver observer;
    manager.RegisterObserver(&observer);

    manager.Initialize("de_DE", "T");
    EXPECT_EQ(observer.events, (Strings{"locale:de_DE", "theme:T"}));
    // "p2:al" is the German value of placeholder p2, so the theme was built after the locale
    // changed.
    EXPECT_NE(manager.GetUnitedStylesheet().find("p2:al"), std::string::npos)
        << "the theme's placeholders are those of the new locale";
    // Clearing the theme unregisters A's resources so later tests don't see them.
    manager.SetTheme("");
    manager.UnregisterObserver(&observer);
}

} // namespace
