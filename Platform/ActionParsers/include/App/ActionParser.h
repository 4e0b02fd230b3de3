#pragma once

#include "ActionParsersExport.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;

namespace App {

// Looks at the actions a parser gives it and acts on those carrying its tags (dynamic
// properties of the action). Handling an action twice changes nothing more.
class ACTION_PARSERS_EXPORT AbstractHandler : public QObject
{
    Q_OBJECT

public:
    explicit AbstractHandler(QObject* parent);
    ~AbstractHandler() override;

    virtual void handleAction(QAction* action) = 0;
};

// Holds handlers in the order they were added and gives them what it parses. A handler added
// without a parent becomes the parser's child; one with a parent stays its parent's.
class ACTION_PARSERS_EXPORT AbstractParser : public QObject
{
    Q_OBJECT

public:
    explicit AbstractParser(QObject* parent);
    ~AbstractParser() override;

    // Null is ignored, and so is a handler already added.
    void addHandler(AbstractHandler* handler);
    // The living handlers, in the order they were added.
    QList<AbstractHandler*> handlers() const;

protected:
    void handle(QAction* action) const;

private:
    QList<QPointer<AbstractHandler>> m_handlers;
};

// Gives every action of a menu bar, menu (submenus included) or list to every handler, in the
// handlers' order.
class ACTION_PARSERS_EXPORT ActionParser : public AbstractParser
{
    Q_OBJECT

public:
    explicit ActionParser(QObject* parent);
    ~ActionParser() override;

    void parseAction(QAction* action);
    void parseActions(const QList<QAction*>& actions);
    void parseMenu(QMenu* menu);
    void parseMenuBar(QMenuBar* menuBar);
};

} // namespace App
