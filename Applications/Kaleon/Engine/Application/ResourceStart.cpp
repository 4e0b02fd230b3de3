/*
 * Helpers for starting the resource manager: one cleans a download server's base address, the
 * other chooses the network-emulation file.
 */
#include "ResourceStart.h"

#include <glog/logging.h>

#include <cstdlib>

namespace Kaleon {

const char* const kServiceHostSuffix = ".tarsel.invalid";

QString PrepareServerAddress(QString link)
{
    // Removes every occurrence of the literal placeholder, so "base/%1/%2.%3" becomes "base/".
    link.remove(QStringLiteral("%1/%2.%3"));
    if (link.contains(QLatin1String(kServiceHostSuffix), Qt::CaseSensitive))
        link.replace(QStringLiteral("http://"), QStringLiteral("https://"));
    return link;
}

std::string OfflineEmulationFile(const std::string& option)
{
    std::string file;
    const char* environment = std::getenv("KALEON_OFFLINE_EMULATION_FILE");
    if (environment != nullptr && *environment != '\0') {
        LOG(INFO) << "Set emulation filename=" << environment;
        file = environment;
    }
    // The option is read second so it overrides the environment variable; when both are set, both
    // are logged.
    if (!option.empty()) {
        LOG(INFO) << "Set emulation filename=" << option;
        file = option;
    }
    return file;
}

} // namespace Kaleon
