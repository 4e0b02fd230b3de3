#pragma once

// Fakes of the managers the preferences reach through the running application, and a helper
// that answers a modal dialog from inside, so no test waits on a person.

#include "App/IApplicationSettingsManager.h"
#include "App/ICustomizationManager.h"
#include "App/ILinksManager.h"
#include "App/IProductSettingsManager.h"
#include "Application.h"
#include "ILookAndFeelManager.h"
#include "TestSupport/ModalAnswerer.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace TestSupport {

// Product and application settings in memory, with a log of every write.
class MemorySettings : public App::IApplicationSettingsManager, public App::IProductSettingsManager
{
public:
    using Value = std::variant<bool, int, std::int64_t, std::string>;

    bool Contains(const std::string& key) const override { return m_values.count(key) != 0; }
    bool GetBool(const std::string& key, bool defaultValue) const override { return Read(key, defaultValue); }
    int GetInt(const std::string& key, int defaultValue) const override { return Read(key, defaultValue); }
    std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue) const override
    {
        return Read(key, defaultValue);
    }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override
    {
        return Read(key, defaultValue);
    }
    void SetBool(const std::string& key, bool value) override { Write(key, value); }
    void SetInt(const std::string& key, int value) override { Write(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Write(key, value); }
    void Remove(const std::string& key) override { m_values.erase(key); }

    // Stores without logging a write: the state a test starts from.
    void Preset(const std::string& key, Value value) { m_values[key] = std::move(value); }

    std::vector<std::string> writes;

private:
    template <class T>
    T Read(const std::string& key, T defaultValue) const
    {
        const auto found = m_values.find(key);
        if (found == m_values.end())
            return defaultValue;
        const T* value = std::get_if<T>(&found->second);
        return value != nullptr ? *value : defaultValue;
    }

    void Write(const std::string& key, Value value)
    {
        writes.push_back(key);
        m_values[key] = std::move(value);
    }

    std::map<std::string, Value> m_values;
};

class FakeCustomization : public App::ICustomizationManager
{
public:
    std::string GetProductName() const override { return "Editor"; }
    std::string GetOrganizationName() const override { return "Maker"; }
    std::string GetPartnerName() const override { return std::string(); }
    Core::Version GetProductVersion() const override { return Core::Version(); }
    std::string GetModuleName() const override { return "KaleonEditor"; }
    void SetCurrentLocale(const std::string&) override {}
    std::string GetProductId() const override { return "product-7"; }
    bool IsUpdatesDisabled() const override { return updatesDisabled; }
    void UpdateControls(QObject* dialog) override { updatedControls.push_back(dialog); }

    bool updatesDisabled = false;
    std::vector<QObject*> updatedControls;
};

class FakeLookAndFeel : public App::ILookAndFeelManager
{
public:
    void Initialize(const std::string&, const std::string&) override {}
    const std::string& GetCurrentLocale() const override { return m_current; }
    const std::list<std::string>& GetLocales() const override { return locales; }
    const std::list<std::string>& GetThemes() const override { return m_themes; }
    void SetLocale(const std::string& locale) override { setLocales.push_back(locale); }
    void SetTheme(const std::string&) override {}
    const std::string& GetCurrentTheme() const override { return m_current; }
    std::string GetLocalizedThemeName(const std::string& theme) const override { return theme; }
    void ApplyTheme(const ThemeDescription&) override {}
    std::string GetUnitedStylesheet() override { return std::string(); }
    std::string GetDefaultLocale() const override { return "en_US"; }
    void RegisterObserver(App::ILookAndFeelObserver*) override {}
    void UnregisterObserver(App::ILookAndFeelObserver*) override {}

    std::list<std::string> locales{"en_US", "de_DE", "xx_YY"};
    std::vector<std::string> setLocales;

private:
    std::string m_current;
    std::list<std::string> m_themes;
};

class FakeLinks : public App::ILinksManager
{
public:
    QString GetUrl(App::URLKeys key) const override
    {
        return QStringLiteral("https://example.invalid/link/%1").arg(static_cast<int>(key));
    }
    void OpenUrl(const QString& url) override { opened.push_back(url); }

    std::vector<QString> opened;
};

App::Application& RunningApplication();
// The customisation installed for the whole test program.
FakeCustomization& Customization();

// Fresh settings, look and feel and links in the running application for one test.
struct Context
{
    Context()
    {
        RunningApplication().Set<App::IProductSettingsManager>(settings);
        RunningApplication().Set<App::IApplicationSettingsManager>(settings);
        RunningApplication().SetLookAndFeel(lookAndFeel);
        RunningApplication().SetLinksManager(links);
        Customization().updatesDisabled = false;
    }

    std::shared_ptr<MemorySettings> settings = std::make_shared<MemorySettings>();
    std::shared_ptr<FakeLookAndFeel> lookAndFeel = std::make_shared<FakeLookAndFeel>();
    std::shared_ptr<FakeLinks> links = std::make_shared<FakeLinks>();
};

// Runs act once on the first modal dialog of type T that shows while this object lives.
template <class T>
using ModalAnswer = ModalAnswerer<T>;

// Whether stamp is the local time in format of a second from before to after. Compared as the text
// written, not read back: in the hour that the end of summer time repeats, the text names two times.
inline bool LocalTimeBetween(const std::string& stamp, const QDateTime& before, const QDateTime& after,
                             const char* format)
{
    for (qint64 second = before.toSecsSinceEpoch(); second <= after.toSecsSinceEpoch(); ++second) {
        if (QDateTime::fromSecsSinceEpoch(second).toString(QLatin1String(format)).toStdString() == stamp)
            return true;
    }
    return false;
}

} // namespace TestSupport
