#include "App/ActionParser.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace App {

AbstractHandler::AbstractHandler(QObject* parent) : QObject(parent) {}
AbstractHandler::~AbstractHandler() = default;

AbstractParser::AbstractParser(QObject* parent) : QObject(parent) {}
AbstractParser::~AbstractParser() = default;

void AbstractParser::addHandler(AbstractHandler* handler)
{
    if (handler == nullptr || handlers().contains(handler))
        return;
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
        if (action != nullptr && action->menu() != nullptr)
            parseMenu(action->menu());
    }
}

void ActionParser::parseMenu(QMenu* menu)
{
    if (menu != nullptr)
        parseActions(menu->actions());
}

void ActionParser::parseMenuBar(QMenuBar* menuBar)
{
    if (menuBar != nullptr)
        parseActions(menuBar->actions());
}

} // namespace App
