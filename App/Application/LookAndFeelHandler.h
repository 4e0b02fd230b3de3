#pragma once

#include "ApplicationExport.h"
#include "ILookAndFeelManager.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>

class QAction;
class QActionGroup;
class QMenu;

namespace App {

// Ready-made menus of interface languages and themes over a look-and-feel manager: one
// checkable entry per language or theme, exactly one checked, a choice forwarded to the
// manager. It follows the manager's own changes as its observer and relabels the entries when
// the language changes. Language entries are labelled by a fixed table of language names (an
// unknown key shows itself), theme entries by the manager's localised theme titles.
//
// The menus are borrowed and may be null; the handler only adds, removes and checks its own
// entries. Entries are rebuilt on every fill and the old ones deleted by the event loop.
// GUI thread only.
class APPLICATION_EXPORT LookAndFeelHandler : public QObject, public ILookAndFeelObserver
{
    Q_OBJECT

public:
    // Registers with the manager (which must not be null); the menus stay untouched until the
    // lists are given.
    LookAndFeelHandler(std::shared_ptr<ILookAndFeelManager> manager, QMenu* localeMenu, QMenu* themeMenu,
                       QObject* parent);
    ~LookAndFeelHandler() override;

    // Fills the locale menu, when set, and ends it with a separator; checks nothing.
    void SetLocaleList(const std::list<std::string>& locales);
    // Fills the theme menu, when set; checks nothing.
    void SetThemeList(const std::list<std::string>& themes);
    // Clears the previous menu, takes the new one (may be null) and refreshes.
    void SetLocaleMenu(QMenu* menu);
    void SetThemeMenu(QMenu* menu);
    // Refills each menu whose current key is known and checks that key's entry.
    void Refresh();
    // Store the key as current and check its entry; the manager is not told.
    void SelectLocale(const std::string& locale);
    void SelectTheme(const std::string& theme);

    void OnLocaleChanged(const std::string& locale) override;
    void OnThemeChanged(const std::string& theme) override;

signals:
    // After a choice made in a menu, with the chosen key (even when the manager settled on
    // another locale).
    void LocaleChanged(const std::string& locale);
    void ThemeChanged(const std::string& theme);

private slots:
    void OnInnerLocaleChanged(QAction* action);
    void OnInnerThemeChanged(QAction* action);
    void Retranslate();

private:
    using Label = std::function<QString(const std::string&)>;

    void FillLocaleMenu();
    void FillThemeMenu();
    static void FillMenu(QMenu* menu, const std::list<std::string>& keys, QActionGroup* group,
                         std::map<std::string, QAction*>& actions, const Label& label);
    QString ThemeLabel(const std::string& theme) const;

    std::shared_ptr<ILookAndFeelManager> m_manager;
    // A borrowed menu that is destroyed while set reads as null instead of dangling.
    QPointer<QMenu> m_localeMenu;
    QActionGroup* m_localeGroup;
    std::list<std::string> m_localeList;
    std::map<std::string, QAction*> m_localeActions;
    std::string m_currentLocale;
    QPointer<QMenu> m_themeMenu;
    QActionGroup* m_themeGroup;
    std::list<std::string> m_themeList;
    std::map<std::string, QAction*> m_themeActions;
    std::string m_currentTheme;
};

} // namespace App
