/*
 * Tests LookAndFeelHandler, which fills a language menu and a theme menu from lists of keys and
 * keeps their check marks in step with the manager. Language entries get native names, and theme
 * entries get titles read from each theme's title file in the current locale. The fixture builds a
 * resource root with two titled themes and two locale folders and records the handler's signals.
 * Menu actions carry their key in data(), which the helpers read. A choice made in a menu is
 * passed to the manager and signalled; a change made on the manager only moves check marks.
 */
#include "LookAndFeelFixture.h"
#include "LookAndFeelHandler.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <memory>

namespace {

using LookAndFeelTest::ResourceRoot;
using LookAndFeelTest::TestManager;
using Strings = std::vector<std::string>;

// Entry texts, a separator as "|".
Strings Texts(const QMenu& menu)
{
    // Keeps menu order, so a trailing separator shows as a final "|".
    Strings texts;
    for (const QAction* action : menu.actions())
        texts.push_back(action->isSeparator() ? "|" : action->text().toStdString());
    return texts;
}

Strings Checked(const QMenu& menu)
{
    Strings keys;
    for (const QAction* action : menu.actions()) {
        if (action->isChecked())
            keys.push_back(action->data().toString().toStdString());
    }
    return keys;
}

// occurrence counts down only on matching keys, so occurrence 1 skips the first "de_DE" entry and
// returns the second.
QAction* Entry(const QMenu& menu, const std::string& key, int occurrence = 0)
{
    for (QAction* action : menu.actions()) {
        if (action->data().toString().toStdString() == key && occurrence-- == 0)
            return action;
    }
    ADD_FAILURE() << "no entry " << key;
    return nullptr;
}

// Two languages, two titled themes, no UI language of the system matching.
class LookAndFeelHandlerTest : public ::testing::Test
{
protected:
    // Each menu starts with a "keep" entry so tests can tell whether the handler rebuilt it.
    LookAndFeelHandlerTest()
    {
        m_root.AddTheme("Dark", R"({"en_US": "Dark", "de_DE": "Dunkel"})");
        m_root.AddTheme("Light", R"({"en_US": "Light", "de_DE": "Hell"})");
        m_root.Folder("locales/de_DE");
        m_root.Folder("locales/en_US");
        manager = std::make_shared<TestManager>(m_root);
        manager->SetLocale("en_US");
        localeMenu.addAction(QStringLiteral("keep"));
        themeMenu.addAction(QStringLiteral("keep"));
        handler = std::make_unique<App::LookAndFeelHandler>(manager, &localeMenu, &themeMenu, nullptr);
        QObject::connect(handler.get(), &App::LookAndFeelHandler::LocaleChanged,
                         [this](const std::string& locale) { emitted.push_back("locale:" + locale); });
        QObject::connect(handler.get(), &App::LookAndFeelHandler::ThemeChanged,
                         [this](const std::string& theme) { emitted.push_back("theme:" + theme); });
    }

    ~LookAndFeelHandlerTest() override
    {
        // The handler goes first so it stops observing before the manager's theme is reset to
        // empty.
        handler.reset();
        manager->SetTheme("");
    }

    void GiveLists()
    {
        // fr_FR has no locale folder, so the manager cannot switch to it.
        handler->SetLocaleList({"de_DE", "en_US", "fr_FR"});
        handler->SetThemeList({"Dark", "Light"});
    }

    ResourceRoot m_root;
    std::shared_ptr<TestManager> manager;
    QMenu localeMenu;
    QMenu themeMenu;
    std::unique_ptr<App::LookAndFeelHandler> handler;
    Strings emitted;
};

TEST_F(LookAndFeelHandlerTest, MenusUntouchedUntilListsAreGiven)
{
    // Without lists, Refresh and SelectLocale leave both menus exactly as they were.
    handler->Refresh();
    handler->SelectLocale("de_DE");
    EXPECT_EQ(Texts(localeMenu), (Strings{"keep"}));
    EXPECT_EQ(Texts(themeMenu), (Strings{"keep"}));
}

TEST_F(LookAndFeelHandlerTest, ListsFillWithLabelsAndNothingChecked)
{
    handler->SetLocaleList({"de_DE", "xx_YY", "und", "ja_JP", "nob"});
    // An unknown key shows itself, "und" gets an empty label, and only the language menu ends with
    // a separator; a theme without a title also shows its key.
    EXPECT_EQ(Texts(localeMenu), (Strings{"Deutsch", "xx_YY", "", "日本語", "Norwegian Bokmål", "|"}))
        << "an unknown key shows itself; the language menu ends with a separator";
    EXPECT_TRUE(Checked(localeMenu).empty());
    for (const char* key : {"de_DE", "xx_YY"}) {
        const QAction* entry = Entry(localeMenu, key);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(entry->isCheckable());
    }

    handler->SetThemeList({"Dark", "Light", "Untitled"});
    EXPECT_EQ(Texts(themeMenu), (Strings{"Dark", "Light", "Untitled"}));
    EXPECT_TRUE(Checked(themeMenu).empty());
}

TEST_F(LookAndFeelHandlerTest, LanguageChoiceSwitchesManagerAndRelabelsThemes)
{
    GiveLists();
    handler->SelectTheme("Dark");

    // Triggering goes through the manager, checks the entry, and relabels the themes in German
    // while Dark stays checked.
    Entry(localeMenu, "de_DE")->trigger();
    EXPECT_EQ(manager->GetCurrentLocale(), "de_DE");
    EXPECT_EQ(Checked(localeMenu), (Strings{"de_DE"}));
    EXPECT_EQ(Texts(themeMenu), (Strings{"Dunkel", "Hell"}));
    EXPECT_EQ(Checked(themeMenu), (Strings{"Dark"})) << "relabelling keeps the check mark";

    // The manager settles on en_US for a language it does not have; the choice stays checked.
    Entry(localeMenu, "fr_FR")->trigger();
    // The manager falls back to en_US, so the themes read in English again. The check mark and the
    // signal both keep the chosen key fr_FR.
    EXPECT_EQ(manager->GetCurrentLocale(), "en_US");
    EXPECT_EQ(Checked(localeMenu), (Strings{"fr_FR"}));
    EXPECT_EQ(Texts(themeMenu), (Strings{"Dark", "Light"}));
    EXPECT_EQ(emitted, (Strings{"locale:de_DE", "locale:fr_FR"}));
}

TEST_F(LookAndFeelHandlerTest, ThemeChoiceSwitchesManagerWithoutRelabelling)
{
    GiveLists();
    // A locale set on the manager directly does not relabel the themes; only a menu choice does.
    manager->SetLocale("de_DE");

    Entry(themeMenu, "Light")->trigger();
    EXPECT_EQ(manager->GetCurrentTheme(), "Light");
    EXPECT_EQ(Checked(themeMenu), (Strings{"Light"}));
    EXPECT_EQ(Texts(themeMenu), (Strings{"Dark", "Light"})) << "labels follow only a language choice";
    EXPECT_EQ(emitted, (Strings{"theme:Light"}));
}

TEST_F(LookAndFeelHandlerTest, ManagerChangesMoveTheCheckMarksWithoutSignals)
{
    GiveLists();
    manager->SetTheme("Dark");
    manager->SetLocale("de_DE");
    EXPECT_EQ(Checked(themeMenu), (Strings{"Dark"}));
    EXPECT_EQ(Checked(localeMenu), (Strings{"de_DE"}));

    // Neither SelectLocale nor manager changes emit signals.
    handler->SelectLocale("zz_ZZ");
    EXPECT_EQ(Checked(localeMenu), (Strings{"de_DE"})) << "a key without an entry changes no check mark";
    handler->SelectLocale("en_US");
    EXPECT_EQ(Checked(localeMenu), (Strings{"en_US"}));
    EXPECT_TRUE(emitted.empty());
}

TEST_F(LookAndFeelHandlerTest, RefreshFillsOnlyMenusWithACurrentKey)
{
    handler->SelectTheme("Light");
    GiveLists();
    // The emptied list leaves only the separator, and "other" is added after it.
    handler->SetLocaleList({});
    localeMenu.addAction(QStringLiteral("other"));
    themeMenu.addAction(QStringLiteral("other"));

    // The handler has a current theme key but no locale key, so only the theme menu is rebuilt,
    // dropping "other".
    handler->Refresh();
    EXPECT_EQ(Texts(localeMenu), (Strings{"|", "other"})) << "no current locale: left as it was";
    EXPECT_EQ(Texts(themeMenu), (Strings{"Dark", "Light"}));
    EXPECT_EQ(Checked(themeMenu), (Strings{"Light"}));
}

TEST_F(LookAndFeelHandlerTest, RepeatedKeyShowsTwiceAndTheLaterIsChecked)
{
    handler->SetLocaleList({"de_DE", "en_US", "de_DE"});
    EXPECT_EQ(Texts(localeMenu), (Strings{"Deutsch", "English", "Deutsch", "|"}));
    // Both copies are listed, and selecting the key checks only the later one.
    handler->SelectLocale("de_DE");
    EXPECT_FALSE(Entry(localeMenu, "de_DE", 0)->isChecked());
    EXPECT_TRUE(Entry(localeMenu, "de_DE", 1)->isChecked());
}

TEST_F(LookAndFeelHandlerTest, NewMenuClearsTheOldAndFillsOnlyWithACurrentLocale)
{
    GiveLists();
    QMenu second;
    handler->SetLocaleMenu(&second);
    EXPECT_TRUE(localeMenu.actions().isEmpty());
    int separators = 0;
    // Direct children are searched because the separator was created by and owned by the old menu;
    // a deleted separator no longer appears.
    for (const QAction* action : localeMenu.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        separators += action->isSeparator() ? 1 : 0;
    EXPECT_EQ(separators, 0) << "the separator the old menu owned is deleted";
    EXPECT_TRUE(second.actions().isEmpty()) << "no current locale yet";

    handler->SelectLocale("en_US");
    QMenu third;
    handler->SetLocaleMenu(&third);
    // The menu is filled and checked as soon as it is given, because a current locale key now
    // exists.
    EXPECT_EQ(Texts(third), (Strings{"Deutsch", "English", "Français", "|"}));
    EXPECT_EQ(Checked(third), (Strings{"en_US"}));
    EXPECT_TRUE(second.actions().isEmpty());
    // Detaching before the test ends keeps the handler from referring to the stack menu third.
    handler->SetLocaleMenu(nullptr);
}

TEST_F(LookAndFeelHandlerTest, DestroyedMenuIsForgotten)
{
    auto menu = std::make_unique<QMenu>();
    handler->SetThemeMenu(menu.get());
    handler->SetThemeList({"Dark"});
    menu.reset();
    // Once the menu is destroyed, none of these calls may touch it; reaching SUCCEED means none
    // did.
    handler->SelectTheme("Dark");
    handler->SetThemeList({"Dark", "Light"});
    handler->Refresh();
    manager->SetTheme("Light");
    SUCCEED() << "nothing touched the deleted menu";
}

TEST_F(LookAndFeelHandlerTest, DestroyedHandlerIsNoLongerTold)
{
    GiveLists();
    handler.reset();
    // With the handler gone, manager changes no longer check anything in the menus.
    manager->SetLocale("de_DE");
    manager->SetTheme("Dark");
    EXPECT_TRUE(Checked(localeMenu).empty());
    EXPECT_TRUE(Checked(themeMenu).empty());
}

} // namespace
