/*
 * Feeds Qt actions and buttons to a list of handlers. AbstractParser holds its handlers as guarded
 * pointers, so a destroyed handler drops out of handlers(). ActionParser walks menu bars and menus
 * recursively and installs itself as an event filter on each, so an ActionAdded event later sends
 * the new action through the same walk. WidgetControlsParser collects buttons from widget trees
 * and keeps them, so update() can give them to the handlers again.
 */
#include "App/ActionParser.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionEvent>
#include <QMenu>
#include <QMenuBar>

namespace App {

AbstractHandler::AbstractHandler(QObject* parent) : QObject(parent) {}
AbstractHandler::~AbstractHandler() = default;
void AbstractHandler::handleControl(QAbstractButton*) {}

AbstractParser::AbstractParser(QObject* parent) : QObject(parent) {}
AbstractParser::~AbstractParser() = default;

void AbstractParser::addHandler(AbstractHandler* handler)
{
    // handlers() leaves out destroyed entries, so a living handler is never added twice.
    if (handler == nullptr || handlers().contains(handler))
        return;
    // Only parentless handlers become the parser's children, and so are deleted with it.
    if (handler->parent() == nullptr)
        handler->setParent(this);
    m_handlers.append(handler);
}

QList<AbstractHandler*> AbstractParser::handlers() const
{
    QList<AbstractHandler*> living;
    for (const QPointer<AbstractHandler>& handler : m_handlers) {
        if (handler)
            living.append(handler.data());
    }
    return living;
}

void AbstractParser::handle(QAction* action) const
{
    if (action == nullptr)
        return;
    // Every living handler sees the action, in the order the handlers were added.
    for (AbstractHandler* handler : handlers())
        handler->handleAction(action);
}

ActionParser::ActionParser(QObject* parent) : AbstractParser(parent) {}
ActionParser::~ActionParser() = default;

void ActionParser::parseAction(QAction* action) { handle(action); }

void ActionParser::parseActions(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        handle(action);
        // An action that opens a submenu is handled first, then the submenu's actions, so nesting
        // is walked depth first.
        if (action != nullptr && action->menu() != nullptr)
            parseMenu(action->menu());
    }
}

void ActionParser::parseMenu(QMenu* menu)
{
    if (menu == nullptr)
        return;
    // Watching before the walk means an action added to the menu later is parsed too.
    watch(menu);
    parseActions(menu->actions());
}

void ActionParser::parseMenuBar(QMenuBar* menuBar)
{
    if (menuBar == nullptr)
        return;
    watch(menuBar);
    parseActions(menuBar->actions());
}

bool ActionParser::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ActionAdded)
        parseActions({static_cast<QActionEvent*>(event)->action()});
    // The base filter lets the event through, so the widget still handles it.
    return AbstractParser::eventFilter(watched, event);
}

void ActionParser::watch(QWidget* widget)
{
    // Installing again moves the filter to the front; it still sees each event once.
    widget->installEventFilter(this);
}

WidgetControlsParser::WidgetControlsParser(QObject* parent) : AbstractParser(parent) {}
WidgetControlsParser::~WidgetControlsParser() = default;

QList<AbstractHandler*> WidgetControlsParser::handlersForObject(QObject*) const
{
    return handlers();
}

void WidgetControlsParser::parseWidget(QWidget* widget)
{
    if (widget == nullptr)
        return;
    // findChildren searches recursively, so nested buttons are included; the widget itself goes
    // first when it is a button.
    QList<QAbstractButton*> buttons = widget->findChildren<QAbstractButton*>();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        buttons.prepend(button);
    // Dead pointers are cleared first, so the contains check below compares only living buttons.
    m_buttons.removeAll(nullptr);
    for (QAbstractButton* button : buttons) {
        if (!m_buttons.contains(button))
            m_buttons.append(button);
        // A button already known is handled again, since handlers ignore repeats.
        handleButton(button);
    }
}

void WidgetControlsParser::update()
{
    m_buttons.removeAll(nullptr);
    // A copy is iterated, so a handler that parses more widgets cannot change the list during the
    // loop.
    for (const QPointer<QAbstractButton>& button : QList<QPointer<QAbstractButton>>(m_buttons)) {
        if (button)
            handleButton(button);
    }
}

void WidgetControlsParser::handleButton(QAbstractButton* button) const
{
    for (AbstractHandler* handler : handlersForObject(button))
        handler->handleControl(button);
}

} // namespace App
