#pragma once

#include "ApplicationExport.h"
#include "EventHandlerList.h"
#include "ILookAndFeelManager.h"
#include "SyncExecutePolicy.h"

#include "Core/Property.h"
#include "ioPath.h"

#include <QFileInfoList>
#include <QString>
#include <QStringList>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>

class IQssPreprocessor;
class QTranslator;

namespace App {

// Themes and interface languages installed beside the program, under root/"resources":
//   themes/T/   a theme T: its title file (named by the constructor, a JSON object from locale
//               to title) and compiled Qt resource files B.rcc, each carrying :/B/style.qss,
//               :/B/fonts_win.qss, :/B/fonts.json and :/B/fonts.manifest;
//   locales/L/  a locale L (language_COUNTRY): compiled translations, N_L.qm per resource name N.
// Both lists are fixed when the manager is built and kept in the order the folder listing
// gives (unsorted). SetTheme registers the theme's resources and joins their style sheets into
// one united style sheet, with the fonts descriptions' @placeholders replaced; SetLocale
// installs the locale's translators. The manager never sets the application's style sheet:
// whoever applies the theme reads GetUnitedStylesheet(). GUI thread only; observers are told
// synchronously after each change, in registration order.
class APPLICATION_EXPORT LookAndFeelManager : public ILookAndFeelManager
{
public:
    // Lists the themes and locales and reads the title of each theme. resourceNames are the base
    // names of the theme resources and translations to load, in loading order (empty: every
    // file of the folder). The fourth list is not read. Exceptions of the title reader (a title
    // file that is not JSON) leave the constructor.
    LookAndFeelManager(const ioPath& root, const std::string& titleFileName,
                       const std::list<std::string>& resourceNames, const std::list<std::string>& unused);
    ~LookAndFeelManager() override;

    LookAndFeelManager(const LookAndFeelManager&) = delete;
    LookAndFeelManager& operator=(const LookAndFeelManager&) = delete;

    // SetLocale, then SetTheme, both through the virtual table.
    void Initialize(const std::string& locale, const std::string& theme) override;
    const std::string& GetCurrentLocale() const override;
    const std::list<std::string>& GetLocales() const override;
    const std::list<std::string>& GetThemes() const override;
    // Switches to the locale the request ends up as (an available one, else the system's UI
    // languages' first match, else GetDefaultLocale(), else "en_US"); nothing happens when that
    // is the current locale already. Does not rebuild the united style sheet.
    void SetLocale(const std::string& locale) override;
    // Switches the theme and rebuilds the united style sheet through ApplyTheme; an empty name
    // only clears the current theme (no rebuild, no notification). A name without a folder logs
    // an error and still becomes current, with the product sheets alone. Setting the current
    // theme again rebuilds and notifies again.
    void SetTheme(const std::string& theme) override;
    const std::string& GetCurrentTheme() const override;
    // The theme's title in the current locale; the theme name itself (and a warning) when the
    // theme has none.
    std::string GetLocalizedThemeName(const std::string& theme) const override;
    // Rebuilds the united style sheet from the description's sheets, placeholders and fonts,
    // then lets the preprocessor rewrite it.
    void ApplyTheme(const ThemeDescription& description) override;
    std::string GetUnitedStylesheet() override;
    // "unknown" here; a derived class may supply a real default.
    std::string GetDefaultLocale() const override;
    void RegisterObserver(ILookAndFeelObserver* observer) override;
    void UnregisterObserver(ILookAndFeelObserver* observer) override;

    // Used by the next ApplyTheme; the current sheet is not rebuilt.
    void SetQssPreprocessor(const std::shared_ptr<IQssPreprocessor>& preprocessor);

protected:
    // The system's interface languages in order of preference (QLocale().uiLanguages()).
    virtual QStringList GetUiLanguages() const;

private:
    void ClearCurrentTheme();
    QFileInfoList GetFilteredResourceList() const;
    std::string ValidateLocale(const std::string& locale) const;

    ioPath m_root;
    std::list<std::string> m_resourceNames;
    std::list<std::string> m_locales;
    std::string m_currentLocale;
    std::list<std::string> m_themes;
    std::string m_currentTheme;
    std::map<std::string, Core::Property> m_themeTitles;
    QString m_unitedStylesheet;
    std::list<std::shared_ptr<QTranslator>> m_translators;
    Core::EventHandlerList<ILookAndFeelObserver, Core::SyncExecutePolicy> m_observers;
    std::shared_ptr<IQssPreprocessor> m_preprocessor;
    // Qt stacks a second registration of one file, and one unregistration leaves the first in
    // front of every later theme's same-named sheets: each file is registered at most once, and
    // clearing the theme unregisters exactly these.
    std::set<QString> m_registeredResources;
};

} // namespace App
