// Runs a program on the current X display until its window shows the photo it was given, saves
// a picture of that window, and closes it as the window manager would.
//   KaleonRunAndShoot <shot.png> <program> [arguments...] <photo>

#include "WindowProbe.h"

#include <QFileInfo>

#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <shot.png> <program> [arguments...] <photo>\n", argv[0]);
        return 2;
    }
    const QString shot = QString::fromLocal8Bit(argv[1]);
    const std::vector<std::string> command(argv + 2, argv + argc);
    const QString photo = QFileInfo(QString::fromLocal8Bit(argv[argc - 1])).fileName();

    const WindowProbe::Started started = WindowProbe::Start(command);
    const unsigned window = WindowProbe::WaitForWindow(photo, started.pid, std::chrono::seconds(60));
    if (window == 0) {
        std::fprintf(stderr, "No window showed %s\n", qPrintable(photo));
        WindowProbe::Wait(started.pid, std::chrono::seconds(0));
        return 1;
    }
    // Time for the first paint after the window is mapped.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const bool saved = WindowProbe::Grab(window).save(shot);
    WindowProbe::RequestClose(window);
    const WindowProbe::Ended ended = WindowProbe::Wait(started.pid, std::chrono::seconds(30));
    if (!saved) {
        std::fprintf(stderr, "The window could not be saved to %s\n", qPrintable(shot));
        return 1;
    }
    std::printf("%s\n", qPrintable(QFileInfo(shot).absoluteFilePath()));
    return ended.exitCode;
}
