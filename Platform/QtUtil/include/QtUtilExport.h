#pragma once

// Symbols of the Qt utility stand-in are hidden by default; this marks its exports.
#define QT_UTIL_EXPORT __attribute__((visibility("default")))
