#pragma once

#include "CrashHandlerExport.h"

namespace Tracking {

// Crash reporting for the life of the object. This stand-in uploads nothing: the first one
// installs glog's handler of crash signals (SIGSEGV, SIGILL, SIGFPE, SIGABRT, SIGBUS), which
// writes the stack to the log and then lets the signal end the process as it would have.
// SIGTERM keeps the disposition it had: a request to end is no crash.
class CRASH_HANDLER_EXPORT CrashHandlerInitializer
{
public:
    explicit CrashHandlerInitializer(int applicationType);
    ~CrashHandlerInitializer();
    CrashHandlerInitializer(const CrashHandlerInitializer&) = delete;
    CrashHandlerInitializer& operator=(const CrashHandlerInitializer&) = delete;
};

} // namespace Tracking
