#pragma once

#include <memory>

namespace App {
class ILinksManager;
namespace WebConfig {
class IUpdateCheckerResolver;
}
} // namespace App

namespace Core {
struct Version;
}

namespace Kaleon {

// Whether offered is a later version of the running one's major release.
bool IsMinorUpdate(const Core::Version& running, const Core::Version& offered);

// Where the update checker finds its feed: TARSEL_SPARKLE_APPCAST_URL when the environment
// holds it (even empty, which turns checks off), else the links' SPARKLE_APPCAST_URL.
std::shared_ptr<App::WebConfig::IUpdateCheckerResolver>
CreateUpdateCheckerResolver(const std::shared_ptr<App::ILinksManager>& links);

} // namespace Kaleon
