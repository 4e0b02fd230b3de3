#pragma once

// Keys and key parts of the settings that the photo utility library defines.

#include <string>

namespace PhotoCore::Settings {

// The folder of the running program, as the program stores it when it starts. Deliberately not
// "Path": that key is rewritten at every start, with a trailing separator, by the registry updater.
inline const std::string PATH = "ProgramFolder";

// Window state.
constexpr const char* STATE = "State";
constexpr const char* MAXIMIZED = "Maximized";
constexpr const char* FULLSCREEN = "FullScreen";
constexpr const char* GEOMETRY = "Geometry";

// The last session: its file and its identifier.
constexpr const char* OPEN = "Open";
constexpr const char* FILE = "File";
constexpr const char* SESSION = "Session";
constexpr const char* ID = "Id";

} // namespace PhotoCore::Settings
