#pragma once

#include "ApplicationExport.h"

#include <list>
#include <string>

namespace App {

class ILookAndFeelObserver;

// The look-and-feel manager (themes, locales, the united style sheet), as a component of the
// application context. Locales and themes are folder names found beside the program.
class APPLICATION_EXPORT ILookAndFeelManager
{
public:
    // Qt resource paths that make one theme, in joining order.
    struct ThemeDescription
    {
        std::list<std::string> styleSheets;
        std::list<std::string> fontDescriptions;
        std::list<std::string> fontManifests;
    };

    virtual ~ILookAndFeelManager();

    // Sets the locale, then the theme (applying a theme reads the current locale).
    virtual void Initialize(const std::string& locale, const std::string& theme) = 0;
    // Empty before the first SetLocale.
    virtual const std::string& GetCurrentLocale() const = 0;
    virtual const std::list<std::string>& GetLocales() const = 0;
    virtual const std::list<std::string>& GetThemes() const = 0;
    virtual void SetLocale(const std::string& locale) = 0;
    virtual void SetTheme(const std::string& theme) = 0;
    // Empty when no theme is set.
    virtual const std::string& GetCurrentTheme() const = 0;
    virtual std::string GetLocalizedThemeName(const std::string& theme) const = 0;
    virtual void ApplyTheme(const ThemeDescription& description) = 0;
    virtual std::string GetUnitedStylesheet() = 0;
    virtual std::string GetDefaultLocale() const = 0;
    // Null and an observer already present are ignored; the manager never owns an observer.
    virtual void RegisterObserver(ILookAndFeelObserver* observer) = 0;
    virtual void UnregisterObserver(ILookAndFeelObserver* observer) = 0;
};

// Told of every effective locale or theme change. An observer unregisters itself before it
// is destroyed.
class APPLICATION_EXPORT ILookAndFeelObserver
{
public:
    virtual ~ILookAndFeelObserver();
    virtual void OnLocaleChanged(const std::string& locale) = 0;
    virtual void OnThemeChanged(const std::string& theme) = 0;
};

} // namespace App
