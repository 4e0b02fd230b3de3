#pragma once

#include <X11/Xlib.h>

namespace Ogl {

// The I/O error exit handler of a connection whose loss must not end the process: it returns to
// the Xlib or GLX function that met the error, with the display's lock as that function holds it.
void ReturnToTheCaller(Display* display, void* data);

} // namespace Ogl
