/*
 * Supplies FindPath for the shared preferred-browser logic. The installer's browser name is looked
 * up among the processes and in the registry, and the desktop's default comes from a
 * DesktopBrowserQuery this object owns. The full constructor also installs a context callback that
 * reads the current settings on every call, plus a URL handler bound to this object.
 */
#include "Extensions/PreferredBrowser.h"

#include "Extensions/BrowserLookup.h"
#include "Extensions/URLHandler.h"
#include "ILookAndFeelManager.h"
#include "NotNull.h"

#include "App/IInstallerSettingsManager.h"
#include "App/IProductSettingsManager.h"
#include "Util/BrowserRegistry.h"

namespace App {

PreferredBrowser::PreferredBrowser(const std::shared_ptr<ILookAndFeelManager>& lookAndFeel,
                                   const std::shared_ptr<IProductSettingsManager>& productSettings,
                                   const std::shared_ptr<IInstallerSettingsManager>& installerSettings)
    : AbstractPreferredBrowser(NotNull<std::shared_ptr<IProductSettingsManager>>(productSettings))
    , m_desktopBrowser(std::make_unique<DesktopBrowserQuery>())
{
    // These locals throw for an empty manager before the callback is installed. The callback
    // captures the plain shared pointers and keeps the managers alive as long as it exists.
    const NotNull<std::shared_ptr<ILookAndFeelManager>> requiredLookAndFeel(lookAndFeel);
    const NotNull<std::shared_ptr<IInstallerSettingsManager>> requiredInstaller(installerSettings);
    SetContextCallback([lookAndFeel, productSettings, installerSettings] {
        PreferredBrowserContext context;
        context.locale = QString::fromStdString(lookAndFeel->GetCurrentLocale());
        context.preferredBrowser = QString::fromStdString(productSettings->GetString("PreferredBrowser", ""));
        context.browser = QString::fromStdString(installerSettings->GetString("Browser", ""));
        return context;
    });
    // Not a child of the application object: this pointer alone owns it, whichever dies first.
    m_urlHandler = std::make_unique<URLHandler>(nullptr, *this);
}

// No NotNull check is made here: the base accepts an empty manager, in which case Init stores
// nothing.
PreferredBrowser::PreferredBrowser(const std::shared_ptr<IProductSettingsManager>& productSettings)
    : AbstractPreferredBrowser(productSettings)
    , m_desktopBrowser(std::make_unique<DesktopBrowserQuery>())
{
}

PreferredBrowser::~PreferredBrowser() { m_urlHandler.reset(); }

QString PreferredBrowser::FindPath(const PreferredBrowserContext& context)
{
    // The filter admits every non-empty name, so each running process takes part.
    const auto processes = [] { return GetCurrentProcessMap([](const QString& name) { return !name.isEmpty(); }); };
    // The desktop may take seconds to answer: a link never waits for it.
    DesktopBrowserQuery& desktop = *m_desktopBrowser;
    // The registry object is a temporary that ends with this call, while the query it asks through
    // the reference is a member that outlives it.
    return FindBrowserExecutable(context.browser, processes,
                                 Util::SystemBrowserRegistry([&desktop] { return desktop.Answer(); }));
}

} // namespace App
