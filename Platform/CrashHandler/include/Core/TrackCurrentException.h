#pragma once

#include "CrashHandlerExport.h"

#include <exception>
#include <functional>

namespace Core {

// Reports the exception being handled to crash reporting; call it inside a catch handler.
// This stand-in uploads nothing: it hands the exception to the installed hook, or, without a
// hook, writes one error line to the log. Never throws.
CRASH_HANDLER_EXPORT void TrackCurrentException();

// What receives the tracked exceptions (tests install one). Returns the previous hook; an empty
// hook restores the logging default.
using TrackedExceptionHook = std::function<void(std::exception_ptr)>;
CRASH_HANDLER_EXPORT TrackedExceptionHook SetTrackedExceptionHook(TrackedExceptionHook hook);

} // namespace Core
