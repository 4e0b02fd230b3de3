/*
 * Parses an address and opens it only when it is a valid web or mail link, and keeps the
 * components the manager was built from; no link identifier resolves to an address. Components is
 * defined only in this file, so the manager's destructor must be defined here too, where the type
 * is complete.
 */
#include "App/LinksManager.h"

#include "NotNull.h"

#include <QDesktopServices>
#include <QUrl>

namespace App {

ILinksGenerator::~ILinksGenerator() = default;
ILinksOpener::~ILinksOpener() = default;
ILinksManager::~ILinksManager() = default;

// Holds the manager's components. Fields are filled positionally by the constructor's brace
// initialiser, so their order must match the constructor's argument order.
struct LinksManager::Components
{
    std::shared_ptr<ICustomizationManager> customization;
    std::shared_ptr<ILookAndFeelManager> lookAndFeel;
    std::shared_ptr<IMailSettingsManager> mailSettings;
    std::shared_ptr<IProductSettingsManager> productSettings;
    std::shared_ptr<IUserSettingsManager> userSettings;
    std::shared_ptr<ILaunchTypeProcessor> launchType;
    std::shared_ptr<IInstallerSettingsManager> installerSettings;
};

LinksManager::LinksManager(const NotNull<std::shared_ptr<ICustomizationManager>>& customization,
                           const NotNull<std::shared_ptr<ILookAndFeelManager>>& lookAndFeel,
                           const NotNull<std::shared_ptr<IMailSettingsManager>>& mailSettings,
                           const NotNull<std::shared_ptr<IProductSettingsManager>>& productSettings,
                           const NotNull<std::shared_ptr<IUserSettingsManager>>& userSettings,
                           const NotNull<std::shared_ptr<ILaunchTypeProcessor>>& launchType,
                           const NotNull<std::shared_ptr<IInstallerSettingsManager>>& installerSettings)
    : m_components(new Components{customization, lookAndFeel, mailSettings, productSettings, userSettings,
                                  launchType, installerSettings})
{
}

// Defined after Components is complete, because unique_ptr needs the full type to delete it.
LinksManager::~LinksManager() = default;

// Ignores the key: every link identifier yields an empty text, which callers must treat as having
// no address.
QString LinksManager::GetUrl(URLKeys) const { return {}; }

void LinksManager::OpenUrl(const QString& url)
{
    // Links are web pages and mail; a local file or a program is never opened through them.
    const QUrl link(url, QUrl::StrictMode);
    const QString scheme = link.scheme();
    if (link.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                           scheme == QLatin1String("mailto")))
        QDesktopServices::openUrl(link);
}

} // namespace App
