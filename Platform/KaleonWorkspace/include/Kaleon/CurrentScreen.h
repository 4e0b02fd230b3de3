#pragma once

#include "KaleonWorkspaceExport.h"

class QScreen;
class QWidget;

namespace Kaleon {

// The widget's screen; for a null widget the screen under the mouse cursor, else the primary one.
// Null only when there is no screen at all.
KALEON_WORKSPACE_EXPORT QScreen* GetCurrentScreen(const QWidget* widget);

} // namespace Kaleon
