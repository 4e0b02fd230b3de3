#pragma once

#include "App/ActionParser.h"

#include <QKeySequence>
#include <QSet>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace App {

class ILinksOpener;
class ILookAndFeelManager;

// Hides the actions that are not for this system: "platformTag" (on the action, or on the menu it
// opens) set to a list of platforms ("win", "mac", "linux"; separated by "," "|" or spaces) with
// neither "linux" nor "win" (the desktop layout this system shares), or "macSpecificTag" true.
class ACTION_PARSERS_EXPORT PlatformActionHandler : public AbstractHandler
{
    Q_OBJECT

public:
    explicit PlatformActionHandler(QObject* parent);
    ~PlatformActionHandler() override;
    void handleAction(QAction* action) override;
};

// Fills the submenu of an action tagged "lafMenu" ("locale" or "theme") with the manager's
// locales or themes, the current one checked; a choice goes to the manager. localeChanged
// carries the locale the manager settled on.
class ACTION_PARSERS_EXPORT LookAndFeelActionHandler : public AbstractHandler
{
    Q_OBJECT

public:
    LookAndFeelActionHandler(std::shared_ptr<ILookAndFeelManager> manager, QObject* parent);
    ~LookAndFeelActionHandler() override;
    void handleAction(QAction* action) override;
    // Switches the manager's locale as a menu choice does.
    void setLocale(const std::string& locale);

signals:
    void localeChanged(const std::string& locale);

private:
    std::shared_ptr<ILookAndFeelManager> m_manager;
    QSet<QMenu*> m_menus;
};

// Something whose hot keys the user may change: a table of tag -> key sequence.
class ACTION_PARSERS_EXPORT IHotkeyEditor
{
public:
    virtual ~IHotkeyEditor();
    virtual const std::map<QString, QKeySequence>& hotkeys() const = 0;
    // Replaces the table and gives the new sequences to everything handled so far.
    virtual void setHotkeys(std::map<QString, QKeySequence> hotkeys) = 0;
    // Tag -> what a person calls the command (the text of an action or button carrying the tag),
    // for the tags met so far on something this system shows.
    virtual std::map<QString, QString> hotkeyNames() const = 0;
    // The tags met so far only on actions and buttons that are hidden, with their menus: commands
    // of other systems, which no key may reach here.
    virtual QSet<QString> hiddenHotkeys() const = 0;
};

// Gives the actions and buttons tagged "hotkeyTag" the key sequence of their tag: from
// setHotkeys, else from the hot-key groups ":/Common/configs/Hotkeys.json" when the program
// carries them: a JSON object of group name -> object of tag -> key text in the portable form
// ("Ctrl+Shift+S"); a key text at the top level belongs to no group. A tag without a sequence
// leaves the shortcut alone; an action or button that is hidden, with its menus, gets none, so
// that a command of another system takes no key from the one shown here.
class ACTION_PARSERS_EXPORT HotkeyActionHandler : public AbstractHandler, public IHotkeyEditor
{
    Q_OBJECT

public:
    explicit HotkeyActionHandler(QObject* parent);
    ~HotkeyActionHandler() override;
    void handleAction(QAction* action) override;
    void handleControl(QAbstractButton* button) override;
    void setHotkeys(std::map<QString, QKeySequence> hotkeys) override;
    const std::map<QString, QKeySequence>& hotkeys() const override;
    std::map<QString, QString> hotkeyNames() const override;
    QSet<QString> hiddenHotkeys() const override;

private:
    // Gives object (an action or a button) its sequence and remembers it.
    void apply(QObject* object);

    std::map<QString, QKeySequence> m_hotkeys;
    QList<QPointer<QObject>> m_tagged;
};

// Opens the link of an action tagged "linkTag" when it is triggered: the resolver turns the tag
// into an address, which goes to the opener, empty when the link has none (the opener tells the
// person). Without a resolver or an opener a trigger does nothing.
class ACTION_PARSERS_EXPORT LinksActionHandler : public AbstractHandler
{
    Q_OBJECT

public:
    LinksActionHandler(std::shared_ptr<ILinksOpener> opener, QObject* parent);
    ~LinksActionHandler() override;
    void handleAction(QAction* action) override;
    void setLinkResolver(std::function<QString(const QString&)> resolver);

private:
    std::shared_ptr<ILinksOpener> m_opener;
    std::function<QString(const QString&)> m_resolver;
    QSet<QAction*> m_connected;
};

} // namespace App
