#pragma once

namespace Kaleon {

// The editor's program: starts the application, the mediator and the main window, runs the
// event loop and takes them down again in order. Returns the event loop's result, or 0 at once
// when the installer is running (no application is created then). SIGTERM, SIGINT and SIGHUP
// end the program as File > Exit does, but that a save or print under way is not waited for
// (the workspace's end gives it its bound): the workspace is asked, and the result is 0 when it
// lets the program end. One that comes while the program starts closes the start's modal boxes
// unanswered, as their Cancel or No would, gives up the command line's wait for a photo another
// program holds, skips the OpenGL probe not begun yet, and ends the program as soon as its event
// loop runs.
// A worker of the workspace still blocked in the file system once the workspace and the read-ahead
// have ended ends the process at once with the result, the settings and the session saved, before
// the application object and the static objects go (StrayWorkers). An exception is logged at
// error level and thrown on, after everything built so far is gone.
int Main(int argc, char** argv);

} // namespace Kaleon
