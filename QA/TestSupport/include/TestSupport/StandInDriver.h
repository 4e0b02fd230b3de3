#pragma once

// A run of this test program in a process of its own whose OpenGL driver, wherever Mesa's loader
// looks for one (LIBGL_DRIVERS_PATH), is the stand-in that sets up data of its own and is closed
// again (src/StandInGlDriver.cpp): a route that loads and unloads a driver is then taken on any
// processor, not only where the machine's driver keeps data of its own.

#include <QByteArray>
#include <QStringList>

#include <chrono>

namespace TestSupport {

struct StandInDriverRun
{
    // Whether it ended within its bound; ended or not, it is gone on return.
    bool finished = false;
    // Its exit status; -1 where it crashed or was ended.
    int exitCode = -1;
    // Its standard output and error, in order.
    QByteArray output;
    // Whether the stand-in was loaded at all: where the machine's OpenGL does not go through
    // Mesa's loader, nothing was checked.
    bool reached = false;
};

// This program again with arguments (a --gtest_filter, or a child mode of its own), on the display
// the test has; it takes none of the test launcher's files, so it names no test of this run.
StandInDriverRun RunWithStandInDriver(const QStringList& arguments,
                                      std::chrono::seconds bound = std::chrono::seconds(90));

} // namespace TestSupport
