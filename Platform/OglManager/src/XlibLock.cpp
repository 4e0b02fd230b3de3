#include "XlibLock_p.h"

// Xlib's internals, kept to this file: their macros would reach everything after them.
#include <X11/Xlibint.h>

namespace Ogl {

void ReturnToTheCaller(Display* display, void*)
{
    // Xlib calls the exit handler expecting the process to end: first it holds the display for
    // the thread (as XLockDisplay does) and releases the display's lock, which the function that
    // met the error (Xlib's, or GLX's around its requests) took and releases again on its way out.
    // Returning as it is would leave the display held and release a lock no one holds. Give the
    // hold back and take the lock again, as that function expects it.
    XUnlockDisplay(display);
    LockDisplay(display);
}

} // namespace Ogl
