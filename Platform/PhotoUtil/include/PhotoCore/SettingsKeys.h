#pragma once

// Keys of the product settings that the photo utility library defines.

#include <string>

namespace PhotoCore::Settings {

// The folder of the running program, as the program stores it when it starts. Deliberately not
// "Path": that key is rewritten at every start, with a trailing separator, by the registry updater.
inline const std::string PATH = "ProgramFolder";

} // namespace PhotoCore::Settings
