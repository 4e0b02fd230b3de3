/*
 * Gives the update checker a resolver that always reports checks as enabled and finds the feed
 * address in the environment first and in the links manager second, and decides whether an offered
 * version is a minor update of the running one.
 */
#include "UpdateChecks.h"

#include "App/ILinksManager.h"
#include "App/UpdateManager.h"
#include "Core/Version.h"
#include "GlobalConstants.h"
#include "KaleonConstants.h"

#include <QProcessEnvironment>

#include <tuple>

namespace Kaleon {

namespace {

class UpdateCheckerResolverStub : public App::WebConfig::IUpdateCheckerResolver
{
public:
    explicit UpdateCheckerResolverStub(std::shared_ptr<App::ILinksManager> links) : m_links(std::move(links)) {}

    bool IsEnabled() const override { return true; }

    std::string GetFeedUrl() const override
    {
        const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Presence is what counts, so a variable set to an empty value is returned as the empty
        // address rather than falling through to the links.
        if (environment.contains(APPCAST_URL_VARIABLE))
            return environment.value(APPCAST_URL_VARIABLE).toStdString();
        if (!m_links)
            return {};
        return m_links->GetUrl(App::URLKeys::SPARKLE_APPCAST_URL).toStdString();
    }

private:
    std::shared_ptr<App::ILinksManager> m_links;
};

} // namespace

bool IsMinorUpdate(const Core::Version& running, const Core::Version& offered)
{
    // The majors must match and minor and patch compare as a pair: running 24.1.5 against offered
    // 24.2.0 compares (1,5) < (2,0), which is true; offered 25.0.0 or an equal 24.1.5 gives false.
    return running.major == offered.major &&
           std::tie(running.minor, running.patch) < std::tie(offered.minor, offered.patch);
}

std::shared_ptr<App::WebConfig::IUpdateCheckerResolver>
CreateUpdateCheckerResolver(const std::shared_ptr<App::ILinksManager>& links)
{
    return std::make_shared<UpdateCheckerResolverStub>(links);
}

} // namespace Kaleon
