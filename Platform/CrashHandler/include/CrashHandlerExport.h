#pragma once

// Symbols of the crash-handler stand-in are hidden by default; this marks its exports.
#define CRASH_HANDLER_EXPORT __attribute__((visibility("default")))
