#pragma once

#include <QImage>
#include <QString>

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Drives a program's top-level window on an X display from outside, as a person and a window
// manager would: waits for it, photographs it, asks it to close.
namespace WindowProbe {

struct Started
{
    pid_t pid = -1;
    std::chrono::steady_clock::time_point at;
    int cpuClock = -1; // a counter of the program's processor time, all its threads; -1 when none
};

// Starts program with its arguments, in this process's environment with the "NAME=value"
// entries of overrides put in place of (or beside) the variables of those names. Counts the
// program's processor time from its exec on, where the kernel allows it (see CpuSeconds).
Started Start(const std::vector<std::string>& command, const std::vector<std::string>& overrides = {});

// The processor time the started program has used so far, its threads (ended ones too) summed;
// a negative value when it cannot be counted.
double CpuSeconds(const Started& started);

// Waits until a viewable top-level window whose title holds titlePart, at least minWidth pixels
// wide, exists; 0 when timeout passed or the program pid ended first.
unsigned WaitForWindow(const QString& titlePart, pid_t pid, std::chrono::milliseconds timeout, int minWidth = 0);

// Waits until the column through the window's middle shows a run of pixels of colour (each
// channel within a few steps), the moment a picture holding a patch of it is painted; false when
// timeout passed or the program pid ended first.
bool WaitForColour(unsigned window, QRgb colour, pid_t pid, std::chrono::milliseconds timeout);

// Covers the window with one of the probe's own, as another window passing over it would, takes it
// away again and waits until the column through the window's middle shows a run of colour once
// more: the program has answered the exposure and painted anew. The cover is of a colour far
// from colour, and the program's window keeps the cover's pixels until the program repaints (Qt's
// windows have no background of the server's to restore). False when the cover was not seen on
// the window, when timeout passed or when the program pid ended first.
bool WaitForAnswer(unsigned window, QRgb colour, pid_t pid, std::chrono::milliseconds timeout);

// Covers a strip of the window, down the middle of the screen (which must cross the window), with
// one of the probe's own, takes it away as soon as the cover shows on the screen and waits until
// the program has painted the strip anew (it no longer shows the cover's colour, magenta). The seconds from the cover's removal to the repaint;
// negative when the cover was not seen, timeout passed or the program pid ended first.
double TimeRepaint(unsigned window, pid_t pid, std::chrono::milliseconds timeout);

// The window's pixels as the X server holds them.
QImage Grab(unsigned window);

// Sends the window manager's close request (WM_DELETE_WINDOW), which the program handles as a
// click on the window's close button.
void RequestClose(unsigned window);

struct Ended
{
    int exitCode = -1;  // -1 when a signal ended it
    long peakKiB = 0;   // the peak resident memory
};

// Waits for the program to end; kills it after timeout.
Ended Wait(pid_t pid, std::chrono::milliseconds timeout);
// The same, and closes the processor-time counter.
Ended Wait(Started& started, std::chrono::milliseconds timeout);

} // namespace WindowProbe
