#pragma once

// Keys of the editor's stored preferences, shared by the editor and the image engine.
namespace PhotoUtil::Settings {

// Product settings.
inline constexpr char SHOW_LAST_SESSION[] = "showLastSession";
inline constexpr char KEY_DOWNLOAD_BACKGROUND_UPDATE[] = "downloadBackgroundUpdate";
inline constexpr bool DEFAULT_DOWNLOAD_BACKGROUND_UPDATE = true;
// Local time at which extended logging was switched on, "yyyyMMddhhmmss"; empty when off.
inline constexpr char WRITE_EXTENDED_LOG[] = "writeExtendedLog";

// Application settings: the folder for temporary files chosen by the user (UTF-8).
inline constexpr char TEMP_DIR_PATH[] = "tempDirPath";

} // namespace PhotoUtil::Settings
