#pragma once

#include "Extensions/AbstractPreferredBrowser.h"
#include "Extensions/Extension.h"

#include <memory>

namespace App {

class DesktopBrowserQuery;
class IInstallerSettingsManager;
class ILookAndFeelManager;
class URLHandler;

// The preferred browser of this system, a start-time extension whose work starts when it is
// built: the three-manager form routes every http and https address the application opens
// through QDesktopServices to this browser (see URLHandler). The browser named by the
// installer setting "Browser" is looked up with FindBrowserExecutable; the desktop's default
// browser takes part once the desktop has answered, which it is asked once, off the GUI thread.
// GUI thread only.
class APPLICATION_EXPORT PreferredBrowser : public AbstractPreferredBrowser, public Extension
{
public:
    // Throws std::logic_error "NotNull can not initialized by null" for an empty manager.
    PreferredBrowser(const std::shared_ptr<ILookAndFeelManager>& lookAndFeel,
                     const std::shared_ptr<IProductSettingsManager>& productSettings,
                     const std::shared_ptr<IInstallerSettingsManager>& installerSettings);
    // No URL handler and no context callback: the owner calls Init.
    explicit PreferredBrowser(const std::shared_ptr<IProductSettingsManager>& productSettings);
    // Withdraws the URL handler first.
    ~PreferredBrowser() override;

protected:
    QString FindPath(const PreferredBrowserContext& context) override;

private:
    std::unique_ptr<DesktopBrowserQuery> m_desktopBrowser;
    std::unique_ptr<URLHandler> m_urlHandler;
};

} // namespace App
