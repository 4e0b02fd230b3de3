/*
 * Checks with GoogleTest how the App action handlers and parsers treat Qt actions, menus and
 * buttons tagged by dynamic properties. Each test builds bare Qt objects and sets tags such as
 * "platformTag", "hotkeyTag", "linkTag" or "lafMenu". It passes them to a handler, either directly
 * or through a parser. It then reads back visibility, texts, shortcuts or the links opened.
 */
#include "App/ActionHandlers.h"
#include "App/ActionParser.h"
#include "App/ILinksOpener.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

#include <memory>

namespace {

// Keeps every address handed to OpenUrl, in order, so a test can compare the whole list, including
// an empty string for an unresolved link.
struct RecordingOpener : App::ILinksOpener
{
    void OpenUrl(const QString& url) override { opened.append(url); }
    QStringList opened;
};

TEST(PlatformActionHandlerTest, HidesActionsForOtherSystems)
{
    struct Case
    {
        const char* name;
        QVariant platformTag;
        QVariant macSpecificTag;
        bool visible;
    };
    // Only valid QVariants become properties. The expected visibility says "platformTag" may list
    // systems split by "|" or ", " without regard to case ("Linux"), and a true "macSpecificTag"
    // hides the action even when "linux" is listed.
    const Case cases[] = {
        {"untagged", {}, {}, true},
        {"desktop_layout", "win", {}, true},
        {"mac_only", "mac", {}, false},
        {"other_system", "os2", {}, false},
        {"windows_and_linux", "win|linux", {}, true},
        {"linux_in_a_comma_list", "mac, Linux", {}, true},
        {"mac_specific", "linux", true, false},
        {"mac_specific_false", {}, false, true},
    };
    App::PlatformActionHandler handler(nullptr);
    for (const Case& c : cases) {
        // A fresh action per row, so no property or hidden state from an earlier row carries over.
        QAction action;
        if (c.platformTag.isValid())
            action.setProperty("platformTag", c.platformTag);
        if (c.macSpecificTag.isValid())
            action.setProperty("macSpecificTag", c.macSpecificTag);
        handler.handleAction(&action);
        EXPECT_EQ(c.visible, action.isVisible()) << c.name;
    }

    // The submenu is handed over through menuAction(), but the tag that counts is set on the QMenu
    // itself.
    QMenu macMenu;
    macMenu.setProperty("platformTag", "mac");
    handler.handleAction(macMenu.menuAction());
    EXPECT_FALSE(macMenu.menuAction()->isVisible()) << "a submenu's own tag counts";
}

TEST(LookAndFeelActionHandlerTest, LanguagesAreListedByTheirOwnNames)
{
    const auto manager = std::make_shared<TestSupport::FakeLookAndFeel>();
    // "xx_YY" has no native language name, so its entry must fall back to the key.
    manager->locales = {"de_DE", "en_US", "xx_YY"};
    manager->locale = "de_DE";
    App::LookAndFeelActionHandler handler(manager, nullptr);
    QMenu languages;
    languages.setProperty("lafMenu", "locale");
    handler.handleAction(languages.menuAction());

    QStringList texts;
    for (const QAction* action : languages.actions())
        texts.append(action->text());
    EXPECT_EQ(texts, (QStringList{"Deutsch", "English", "xx_YY"})) << "a locale without a name shows its key";
    // ASSERT, not EXPECT, because the indexing below would go out of range with fewer entries.
    ASSERT_EQ(languages.actions().size(), 3);
    EXPECT_TRUE(languages.actions()[0]->isChecked());
    languages.actions()[1]->trigger();
    EXPECT_EQ(manager->locale, "en_US") << "the entry still chooses its locale";
}

TEST(ActionParserTest, GivesNestedMenuActionsToHandlersInOrderAndAdoptsOrphans)
{
    QObject owner;
    auto* parser = new App::ActionParser(&owner);
    auto* links = new App::LinksActionHandler(std::make_shared<RecordingOpener>(), nullptr);
    auto* hotkeys = new App::HotkeyActionHandler(&owner);
    // Adding links twice and adding null must leave two handlers, in the order first added.
    parser->addHandler(links);
    parser->addHandler(hotkeys);
    parser->addHandler(links);
    parser->addHandler(nullptr);
    EXPECT_EQ((QList<App::AbstractHandler*>{links, hotkeys}), parser->handlers());
    // links was made without a parent, so the parser takes it over and deletes it with owner;
    // hotkeys keeps owner.
    EXPECT_EQ(parser, links->parent()) << "a handler without a parent belongs to the parser";
    EXPECT_EQ(&owner, hotkeys->parent());

    // The hotkeys are set before parsing, so the parse alone must give Ctrl+O to the action inside
    // the nested Recent menu.
    hotkeys->setHotkeys({{"open", QKeySequence(QStringLiteral("Ctrl+O"))}});
    QMenuBar bar;
    QMenu* file = bar.addMenu(QStringLiteral("File"));
    QMenu* recent = file->addMenu(QStringLiteral("Recent"));
    QAction* open = recent->addAction(QStringLiteral("Open"));
    open->setProperty("hotkeyTag", "open");
    QAction* other = file->addAction(QStringLiteral("Other"));
    other->setProperty("hotkeyTag", "unknown");
    other->setShortcut(QKeySequence(QStringLiteral("Ctrl+K")));
    parser->parseMenuBar(&bar);
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+O")), open->shortcut()) << "submenus are parsed too";
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+K")), other->shortcut()) << "an unknown tag leaves the shortcut";
}

TEST(ActionParserTest, ActionsAddedLaterToAParsedMenuAreParsedToo)
{
    App::ActionParser parser(nullptr);
    auto* hotkeys = new App::HotkeyActionHandler(&parser);
    parser.addHandler(hotkeys);
    hotkeys->setHotkeys({{"fit", QKeySequence(QStringLiteral("Ctrl+Shift+0"))}, {"open", QKeySequence(QStringLiteral("Ctrl+O"))}});
    QMenuBar bar;
    QMenu* edit = bar.addMenu(QStringLiteral("Edit"));
    // Edit is still empty here, so the parser must keep watching the bar and its menus.
    parser.parseMenuBar(&bar);

    // As a workspace fills the Edit menu once the menu bar was parsed.
    QAction fit(QStringLiteral("Fit"));
    fit.setProperty("hotkeyTag", "fit");
    edit->addAction(&fit);
    QMenu file(QStringLiteral("File"));
    QAction* open = file.addAction(QStringLiteral("Open"));
    open->setProperty("hotkeyTag", "open");
    bar.addMenu(&file);
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+Shift+0")), fit.shortcut());
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+O")), open->shortcut()) << "a menu added later brings its actions";
}

TEST(LinksActionHandlerTest, TriggerOpensTheResolvedAddressOnce)
{
    auto opener = std::make_shared<RecordingOpener>();
    App::LinksActionHandler handler(opener, nullptr);
    QAction tagged;
    tagged.setProperty("linkTag", "HELP");
    QAction untagged;
    // Handled twice on purpose; the expectation below demands a single opening per trigger.
    handler.handleAction(&tagged);
    handler.handleAction(&tagged);
    handler.handleAction(&untagged);

    tagged.trigger();
    EXPECT_TRUE(opener->opened.isEmpty()) << "without a resolver nothing opens";
    // The resolver knows only "HELP"; any other key resolves to an empty QString.
    handler.setLinkResolver([](const QString& key) {
        return key == QLatin1String("HELP") ? QStringLiteral("https://help.invalid/") : QString();
    });
    tagged.trigger();
    // untagged was handled but has no "linkTag", so triggering it opens nothing.
    untagged.trigger();
    EXPECT_EQ(QStringList{QStringLiteral("https://help.invalid/")}, opener->opened)
        << "handling an action twice must not open its link twice";

    QAction unknown;
    unknown.setProperty("linkTag", "NO_SUCH_LINK");
    handler.handleAction(&unknown);
    unknown.trigger();
    EXPECT_EQ((QStringList{QStringLiteral("https://help.invalid/"), QString()}), opener->opened)
        << "a link without an address reaches the opener, which tells the person";
}

TEST(WidgetControlsParserTest, NewHotkeysReachEveryActionAndButtonHandledSoFar)
{
    QObject owner;
    auto* parser = new App::WidgetControlsParser(&owner);
    auto* hotkeys = new App::HotkeyActionHandler(&owner);
    parser->addHandler(hotkeys);
    hotkeys->setHotkeys({{"crop", QKeySequence(QStringLiteral("C"))}});

    QWidget panel;
    // The button sits inside an unnamed child widget, so parseWidget must search below direct
    // children. Its "&" mnemonic does not appear in hotkeyNames.
    auto* crop = new QPushButton(QStringLiteral("&Crop"), new QWidget(&panel));
    crop->setProperty("hotkeyTag", "crop");
    auto* plain = new QPushButton(QStringLiteral("Plain"), &panel);
    plain->setShortcut(QKeySequence(QStringLiteral("P")));
    QAction save(QStringLiteral("Save"));
    save.setProperty("hotkeyTag", "save");
    parser->parseWidget(&panel);
    // save goes to the handler directly, not through the parser, yet later setHotkeys calls must
    // still reach it.
    hotkeys->handleAction(&save);
    EXPECT_EQ(QKeySequence(QStringLiteral("C")), crop->shortcut()) << "buttons below children are found";
    // hotkeyNames maps each tag to its control's text, so "save" is listed although it has no
    // hotkey yet.
    EXPECT_EQ((std::map<QString, QString>{{"crop", "Crop"}, {"save", "Save"}}), hotkeys->hotkeyNames());

    hotkeys->setHotkeys({{"crop", QKeySequence(QStringLiteral("Shift+C"))}, {"save", QKeySequence(QStringLiteral("Ctrl+S"))}});
    EXPECT_EQ(QKeySequence(QStringLiteral("Shift+C")), crop->shortcut());
    EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+S")), save.shortcut());
    EXPECT_EQ(QKeySequence(QStringLiteral("P")), plain->shortcut()) << "an untagged button is left alone";

    // After the button is deleted and update() runs, only "save" may remain named.
    delete crop;
    hotkeys->setHotkeys({});
    parser->update();
    EXPECT_EQ((std::map<QString, QString>{{"save", "Save"}}), hotkeys->hotkeyNames()) << "a destroyed button is let go";
}

} // namespace
