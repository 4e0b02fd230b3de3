#pragma once

#include "App/ILinksManager.h"

#include <memory>

namespace Kaleon {

// The links component of the editor's context: forwards to the links manager it wraps, and
// tells the person when a link they chose has no address in this version instead of doing
// nothing.
class LinksProxy : public App::ILinksManager
{
public:
    explicit LinksProxy(std::shared_ptr<App::ILinksManager> links);
    ~LinksProxy() override;

    QString GetUrl(App::URLKeys key) const override;
    // An empty address shows a notice over the active window; any other goes to the wrapped
    // manager.
    void OpenUrl(const QString& url) override;

private:
    std::shared_ptr<App::ILinksManager> m_links;
};

} // namespace Kaleon
