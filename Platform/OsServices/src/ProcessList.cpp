/*
 * Lists the executable path of each process visible under /proc by reading the exe link of every
 * all-digit entry and stripping the kernel's trailing " (deleted)" mark. A process whose link
 * cannot be read still adds an entry, an empty string.
 */
#include "Util/ProcessList.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>

namespace Util {

namespace {

bool IsProcessId(const char* name)
{
    // Only non-empty, all-digit names are process folders, so ".", ".." and "self" are passed
    // over.
    return *name != '\0' && std::all_of(name, name + std::char_traits<char>::length(name),
                                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string ExecutableOf(const std::string& pid)
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(("/proc/" + pid + "/exe").c_str(), buffer, sizeof buffer);
    // readlink writes no terminator, and a result that fills the whole buffer may have been cut
    // short, so it counts as unreadable, the same as an error.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        return {};
    std::string path(buffer, static_cast<std::size_t>(length));
    // The kernel marks an executable replaced or removed since the start.
    const std::string deleted = " (deleted)";
    if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
        path.resize(path.size() - deleted.size());
    return path;
}

} // namespace

std::vector<std::string> RunningExecutables()
{
    std::vector<std::string> executables;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr)
        return executables;
    while (const dirent* entry = ::readdir(proc)) {
        if (IsProcessId(entry->d_name))
            executables.push_back(ExecutableOf(entry->d_name));
    }
    ::closedir(proc);
    return executables;
}

} // namespace Util
