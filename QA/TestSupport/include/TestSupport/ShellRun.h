#pragma once

#include <string>

namespace TestSupport {

struct ShellRun
{
    // The command's exit status; -1 where it could not be started or did not exit.
    int status = -1;
    // Its standard output, and its standard error where the command sends it there (2>&1).
    std::string output;
};

// Runs command with /bin/sh and waits for its end.
ShellRun RunShell(const std::string& command);

} // namespace TestSupport
