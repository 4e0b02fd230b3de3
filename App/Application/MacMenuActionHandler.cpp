/*
 * Finds two menus below a menu bar by object name, and actions inside them by object name, then
 * connects each action it finds to a slot and gives it its shortcut. Minimize and zoom act on
 * QApplication::activeWindow after the overridable canManipulateWithWidget check; the other slots
 * do nothing. All wiring happens once in the constructor, so actions added or renamed later are
 * not picked up.
 */
#include "MacMenuActionHandler.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <algorithm>

namespace App {

namespace {

// The first action in menu order whose object name equals name; null when none matches, and the
// caller then skips the wiring.
QAction* ActionNamed(const QMenu& menu, const char* name)
{
    const QList<QAction*> actions = menu.actions();
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [name](const QAction* action) { return action->objectName() == name; });
    return found == actions.end() ? nullptr : *found;
}

} // namespace

MacMenuActionHandler::MacMenuActionHandler(QMenuBar* menuBar, std::function<bool(QWidget*)> canManipulate)
    : QObject(menuBar), m_canManipulate(std::move(canManipulate))
{
    // findChild searches recursively, so the menu may sit anywhere below the bar; only the first
    // menu with that name is used.
    if (const auto* appMenu = menuBar->findChild<QMenu*>(QStringLiteral("menuMacOSMenu"))) {
        if (QAction* hide = ActionNamed(*appMenu, "action_Hide")) {
            connect(hide, &QAction::triggered, this, &MacMenuActionHandler::onHideItself);
            hide->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_H));
        }
        if (QAction* hideOthers = ActionNamed(*appMenu, "action_Hide_Others")) {
            connect(hideOthers, &QAction::triggered, this, &MacMenuActionHandler::onHideOthers);
            hideOthers->setShortcut(QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_H));
        }
        if (QAction* preferences = ActionNamed(*appMenu, "action_Preferences"))
            preferences->setShortcut(QKeySequence::Preferences);
        // The last action gets the quit shortcut whatever its name, so the quit item must be the
        // menu's last entry.
        if (!appMenu->actions().isEmpty())
            appMenu->actions().last()->setShortcut(QKeySequence::Quit);
    }
    if (const auto* windowMenu = menuBar->findChild<QMenu*>(QStringLiteral("menuWindow"))) {
        if (QAction* minimize = ActionNamed(*windowMenu, "actionMinimize"))
            connect(minimize, &QAction::triggered, this, &MacMenuActionHandler::onMinimize);
        if (QAction* zoom = ActionNamed(*windowMenu, "actionZoom"))
            connect(zoom, &QAction::triggered, this, &MacMenuActionHandler::onZoom);
        if (QAction* bringAll = ActionNamed(*windowMenu, "actionBring_all_to_Front"))
            connect(bringAll, &QAction::triggered, this, &MacMenuActionHandler::onBringAllToFront);
    }
}

MacMenuActionHandler::~MacMenuActionHandler() = default;

bool MacMenuActionHandler::canManipulateWithWidget(QWidget* widget)
{
    // An empty callback allows every window.
    return !m_canManipulate || m_canManipulate(widget);
}

void MacMenuActionHandler::onHideItself() {}

void MacMenuActionHandler::onHideOthers() {}

void MacMenuActionHandler::onMinimize()
{
    QWidget* window = QApplication::activeWindow();
    if (window != nullptr && canManipulateWithWidget(window))
        window->showMinimized();
}

void MacMenuActionHandler::onZoom()
{
    QWidget* window = QApplication::activeWindow();
    if (window == nullptr || !canManipulateWithWidget(window))
        return;
    // Zoom toggles: a maximized window returns to its normal size, and any other window is
    // maximized.
    if (window->isMaximized())
        window->showNormal();
    else
        window->showMaximized();
}

void MacMenuActionHandler::onBringAllToFront() {}

} // namespace App
