/*
 * Reads the command's whole output before pclose, so a command that writes much never blocks on a
 * full pipe.
 */
#include "TestSupport/ShellRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace TestSupport {

ShellRun RunShell(const std::string& command)
{
    ShellRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buffer{};
    for (std::size_t read; (read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    // A command ended by a signal has not exited: -1.
    run.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace TestSupport
