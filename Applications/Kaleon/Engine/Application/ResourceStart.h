#pragma once

#include <QString>

#include <string>

namespace Kaleon {

// The host-name ending of the maker's own services, whose links are always fetched over https.
extern const char* const kServiceHostSuffix;

// A download server's base address as the resource manager takes it: without the
// "%1/%2.%3" placeholder of a versioned path, and on the maker's own hosts upgraded from http to
// https. Other hosts keep their scheme.
QString PrepareServerAddress(QString link);

// The file that emulates the network's state for the downloads: the option's file when one is
// given, else the one KALEON_OFFLINE_EMULATION_FILE names, else none. Each one found is logged.
std::string OfflineEmulationFile(const std::string& option);

} // namespace Kaleon
