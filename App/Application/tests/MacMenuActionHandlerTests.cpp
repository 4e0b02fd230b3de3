/*
 * Tests MacMenuActionHandler, which is constructed on a main window's menu bar and changes actions
 * in two menus found by object name. Window builds a menu bar with "menuMacOSMenu" and
 * "menuWindow" menus holding named actions, each given a distinct shortcut first. The tests
 * compare shortcuts before and after constructing the handler. They also trigger actions on an
 * active window and check whether it ends maximized or minimized, with a predicate deciding which
 * windows may be changed. Handlers are created with new and parented to the menu bar, so the
 * window deletes them.
 */
#include "MacMenuActionHandler.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace {

// Each action starts with a shortcut of its own, so a shortcut that the handler sets (or clears)
// shows even where the platform binds no key to a standard shortcut.
QAction* AddAction(QMenu* menu, const char* name)
{
    // The static counter gives every action across all tests a different key, starting at F1.
    static int key = Qt::Key_F1;
    QAction* action = menu->addAction(QString::fromLatin1(name));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(QKeySequence(key++));
    return action;
}

// The shortcuts of a menu's actions.
std::vector<QKeySequence> Shortcuts(const QMenu* menu)
{
    std::vector<QKeySequence> shortcuts;
    for (const QAction* action : menu->actions())
        shortcuts.push_back(action->shortcut());
    return shortcuts;
}

// A main window whose menu bar holds the two menus under the given names.
struct Window
{
    explicit Window(const char* appMenuName = "menuMacOSMenu", const char* windowMenuName = "menuWindow")
    {
        appMenu = window.menuBar()->addMenu(QStringLiteral("App"));
        appMenu->setObjectName(QString::fromLatin1(appMenuName));
        hide = AddAction(appMenu, "action_Hide");
        hideOthers = AddAction(appMenu, "action_Hide_Others");
        preferences = AddAction(appMenu, "action_Preferences");
        quit = AddAction(appMenu, "action_Quit");
        windowMenu = window.menuBar()->addMenu(QStringLiteral("Window"));
        windowMenu->setObjectName(QString::fromLatin1(windowMenuName));
        minimize = AddAction(windowMenu, "actionMinimize");
        zoom = AddAction(windowMenu, "actionZoom");
        bringAll = AddAction(windowMenu, "actionBring_all_to_Front");
        window.resize(300, 200);
    }

    // Activation arrives asynchronously, so this polls and returns false if the window never
    // becomes active.
    bool Activate()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return TestSupport::WaitUntil([this] { return QApplication::activeWindow() == &window; });
    }

    QMainWindow window;
    QMenu* appMenu;
    QMenu* windowMenu;
    QAction *hide, *hideOthers, *preferences, *quit, *minimize, *zoom, *bringAll;
};

TEST(MacMenuActionHandler, GivesTheApplicationMenuItsShortcuts)
{
    Window w;
    const auto windowMenuShortcuts = Shortcuts(w.windowMenu);
    const auto* handler = new App::MacMenuActionHandler(w.window.menuBar(), {});
    EXPECT_EQ(w.window.menuBar(), handler->parent());
    // The names Hide, Hide_Others and Preferences receive these shortcuts.
    EXPECT_EQ(QKeySequence(Qt::CTRL + Qt::Key_H), w.hide->shortcut());
    EXPECT_EQ(QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_H), w.hideOthers->shortcut());
    EXPECT_EQ(QKeySequence(QKeySequence::Preferences), w.preferences->shortcut());
    EXPECT_EQ(QKeySequence(QKeySequence::Quit), w.quit->shortcut()) << "the last action quits, whatever its name";
    EXPECT_EQ(windowMenuShortcuts, Shortcuts(w.windowMenu)) << "the window menu gets no shortcuts";
}

// Without Quit the last action is Preferences, so it gets the Quit shortcut instead of its own.
TEST(MacMenuActionHandler, QuitReplacesPreferencesOnTheLastAction)
{
    Window w;
    w.appMenu->removeAction(w.quit);
    new App::MacMenuActionHandler(w.window.menuBar(), {});
    EXPECT_EQ(QKeySequence(QKeySequence::Quit), w.preferences->shortcut());
}

TEST(MacMenuActionHandler, MenusUnderOtherNamesAreLeftAlone)
{
    // Neither menu has the expected name, so its shortcuts stay the same and zoom and minimize do
    // nothing.
    Window w("menuApplication", "menuWindows");
    const auto appMenuShortcuts = Shortcuts(w.appMenu);
    new App::MacMenuActionHandler(w.window.menuBar(), {});
    EXPECT_EQ(appMenuShortcuts, Shortcuts(w.appMenu));
    ASSERT_TRUE(w.Activate());
    w.zoom->trigger();
    w.minimize->trigger();
    EXPECT_FALSE(w.window.isMaximized() || w.window.isMinimized());
}

TEST(MacMenuActionHandler, ZoomTogglesAndMinimizeActsOnTheActiveWindowWhenAllowed)
{
    Window w;
    QWidget* refused = nullptr;
    // The predicate allows every widget except refused, which starts as nullptr.
    new App::MacMenuActionHandler(w.window.menuBar(), [&refused](QWidget* widget) { return widget != refused; });
    ASSERT_TRUE(w.Activate());

    w.zoom->trigger();
    EXPECT_TRUE(w.window.isMaximized());
    w.zoom->trigger();
    EXPECT_FALSE(w.window.isMaximized()) << "zoom again restores";
    // Hide, Hide Others and Bring All to Front leave the window visible here.
    w.hide->trigger();
    w.hideOthers->trigger();
    w.bringAll->trigger();
    EXPECT_TRUE(w.window.isVisible());

    // Once the window is refused, zoom and minimize leave it unchanged.
    refused = &w.window;
    w.zoom->trigger();
    w.minimize->trigger();
    EXPECT_FALSE(w.window.isMaximized() || w.window.isMinimized()) << "the predicate refused the window";

    refused = nullptr;
    w.minimize->trigger();
    EXPECT_TRUE(w.window.isMinimized());
}

} // namespace
