#pragma once

#include "ActionParsersExport.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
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
    // A widget control (a button) is handled as an action with the same tags would be; by
    // default it is left alone.
    virtual void handleControl(QAbstractButton* button);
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
// handlers' order. An action added later to a menu bar or menu it parsed is given to them too.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Parses the actions added to widget from now on.
    void watch(QWidget* widget);
};

// Gives the buttons of widgets to handlers and remembers them, so that update() can hand them
// over again once the handlers have changed (new hot keys, say).
class ACTION_PARSERS_EXPORT WidgetControlsParser : public AbstractParser
{
    Q_OBJECT

public:
    explicit WidgetControlsParser(QObject* parent);
    ~WidgetControlsParser() override;

    // The handlers that take the object: every living handler, in order.
    QList<AbstractHandler*> handlersForObject(QObject* object) const;
    // Hands the widget, when a button, and every button below it to their handlers.
    void parseWidget(QWidget* widget);
    // Hands every living button parsed so far to its handlers again.
    void update();

private:
    void handleButton(QAbstractButton* button) const;

    QList<QPointer<QAbstractButton>> m_buttons;
};

} // namespace App
