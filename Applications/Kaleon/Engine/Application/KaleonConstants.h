#pragma once

// Constants of the editor executable that several of its parts share: the translation
// catalogues and the keys, defaults and formats of the product settings it reads and writes.

#include <QString>

#include <list>
#include <string>

namespace Kaleon {

// The translation catalogues the look-and-feel manager loads, in loading order: the styled
// widget kits, the framework and its support libraries, the dialog, update and media libraries,
// the Qt utility libraries and the editor's own libraries; Qt's own catalogue; the editor's
// tool modules; the product's catalogue last.
inline const std::list<std::string> CATALOGUE_MODULES = {
    "CorvelElements", "KaleonCorvelElements", "Application", "AppSupport", "ConfigurationCustomization",
    "LinksManager", "ActionParsers", "EmailDialog", "AboutBox", "StandardDialogs", "UpdateChecker",
    "MediaCore", "FormatCodec", "ImageMetadata", "QtUtil", "Widgets", "KaleonEditorUtil", "KaleonWorkspace",
    "KaleonEffectSettings", "KaleonCoreSettings", "KaleonResourceManager", "PhotoUtil", "PhotoCore",
    "KaleonNeural", "KaleonPreferences", "KaleonUI",
    "qt",
    "ToolBrush", "ToolEraser", "ToolSelection", "ToolCrop", "ToolText", "ToolShapes", "ToolRetouch",
    "ToolClone", "ToolEffects",
    "KaleonEditor",
};

// The interface language ("en_US").
inline const std::string LOCALE_KEY = "locale";
inline const std::string DEFAULT_LOCALE = "unknown";
// The theme's name.
inline const std::string THEME_KEY = "theme";
inline const std::string DEFAULT_THEME = "Dark";
// The product version of an earlier run, parts joined by "-"; written by the installer.
inline const std::string VERSION_KEY = "Version";
// Whether updates are looked for by themselves (a boolean, true when absent).
inline const std::string AUTO_UPDATE_KEY = "autoUpdate";
// Whether usage statistics may be sent (a boolean).
inline const std::string SEND_STATISTICS_KEY = "sendStatistics";
// The time the extended log was switched on.
inline const QString EXTENDED_LOG_TIME_FORMAT = QStringLiteral("yyyyMMddhhmmss");
// The environment variable that overrides the update feed's address.
inline const QString APPCAST_URL_VARIABLE = QStringLiteral("TARSEL_SPARKLE_APPCAST_URL");

// The file in each theme's folder that titles the theme.
inline const std::string THEME_TITLE_FILE = "ThemeName";
// The customisation file beside the program.
inline const std::string CUSTOMIZATION_FILE = "KaleonCustomSettingsFotrix.ini";

} // namespace Kaleon
