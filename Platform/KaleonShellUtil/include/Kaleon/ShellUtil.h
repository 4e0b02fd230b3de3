#pragma once

#define KALEON_SHELL_UTIL_EXPORT __attribute__((visibility("default")))

class QApplication;
class QStyle;

namespace Kaleon {

// The editor's application style (Fusion under a proxy the editor may refine); the caller hands
// it to QApplication::setStyle, which takes ownership. mode is the editor utility's style mode.
KALEON_SHELL_UTIL_EXPORT QStyle* CreateCustomStyle(QApplication* application, int mode);

// Keeps modal dialogs above their owners; the window manager does that on Linux.
KALEON_SHELL_UTIL_EXPORT void ModalDialogOrderKeeperInit();

// File dialogs of the editor: 1 Qt's own, 0 the system's. Read by every later dialog.
KALEON_SHELL_UTIL_EXPORT void SetFileDialogMode(int mode);
KALEON_SHELL_UTIL_EXPORT int FileDialogMode();

} // namespace Kaleon
