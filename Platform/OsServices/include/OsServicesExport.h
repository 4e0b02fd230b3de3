#pragma once

// Symbols of the operating-system services stand-in are hidden by default; this marks its exports.
#define OS_SERVICES_EXPORT __attribute__((visibility("default")))
