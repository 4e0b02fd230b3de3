#pragma once

#include "ApplicationExport.h"

namespace App {

// Both switches set application attributes that Qt reads when the application object is built:
// call them before that.

// Chooses how the process handles high-DPI screens. With the environment variable
// "TARSEL_DPI_POLICY" set to exactly "NOSCALE" it does nothing. Otherwise the process declares
// itself DPI-unaware where the system's shell-scaling library offers that (Windows); everywhere
// else Qt's own high-DPI scaling is switched on.
APPLICATION_EXPORT void HighDpiFix();

// Asks Qt for the desktop OpenGL driver.
APPLICATION_EXPORT void UseDesktopOpenGL();

} // namespace App
