#pragma once

#include "OsServicesExport.h"

#include <functional>

namespace Core {

// Runs the program's main function with its arguments and returns its result as the exit code.
// An exception that escapes it is logged, the log flushed, and 1 returned, instead of the abort
// an escaping exception would cause.
OS_SERVICES_EXPORT int EntryWrapper(const std::function<int(int, char**)>& main, int argc, char** argv);

namespace StackDebugInfo {

// Names the code a thread is in, for crash reports; this stand-in keeps nothing.
class OS_SERVICES_EXPORT Descr
{
public:
    Descr(const char* file, const char* function);
    ~Descr();
    Descr(const Descr&) = delete;
    Descr& operator=(const Descr&) = delete;
};

} // namespace StackDebugInfo

} // namespace Core
