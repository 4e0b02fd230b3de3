#pragma once

// Key parts of the window settings kept through the settings managers.
namespace PhotoCore::Settings {
constexpr const char* STATE = "State";
constexpr const char* MAXIMIZED = "Maximized";
constexpr const char* FULLSCREEN = "FullScreen";
constexpr const char* GEOMETRY = "Geometry";
} // namespace PhotoCore::Settings
