/*
 * Holds string constants, each spelled the same as its own name, so that an emitter and a receiver
 * naming the same constant meet under the same text on the bus.
 */
#pragma once

// Identifiers under which emitters and receivers meet on the named-signal bus.
namespace IObjectsConnectorID {
constexpr const char* THROW = "THROW";
constexpr const char* SAVE_FILE = "SAVE_FILE";
constexpr const char* SHARE_FILE = "SHARE_FILE";
constexpr const char* ENABLE_MENU = "ENABLE_MENU";
constexpr const char* ADD_HELP_ACTION = "ADD_HELP_ACTION";
constexpr const char* REMOVE_HELP_ACTION = "REMOVE_HELP_ACTION";
constexpr const char* ENABLE_FILE_INFO_BUTTON = "ENABLE_FILE_INFO_BUTTON";
constexpr const char* ABOUT_TO_SAVE_SESSION = "ABOUT_TO_SAVE_SESSION";
constexpr const char* HIDE_CUSTOM_TOOLTIPS = "HIDE_CUSTOM_TOOLTIPS";
constexpr const char* SCREEN_DPI_CHANGED = "SCREEN_DPI_CHANGED";
constexpr const char* TRACK_EVENT_STRING = "TRACK_EVENT_STRING";
constexpr const char* BLOCK_CHECK_AUTO_UPDATE = "BLOCK_CHECK_AUTO_UPDATE";
constexpr const char* EXEC_CHECK_AUTO_UPDATE = "EXEC_CHECK_AUTO_UPDATE";
// WorkspaceControllerHelper receives the file lists that other modules emit under this identifier,
// through its slot OnSetFileList(const QStringList&).
constexpr const char* SET_FILE_LIST = "SET_FILE_LIST";
constexpr const char* SAVE_FILE_AFTER = "SAVE_FILE_AFTER";
constexpr const char* WIDGET_CREATED = "WIDGET_CREATED";
} // namespace IObjectsConnectorID
