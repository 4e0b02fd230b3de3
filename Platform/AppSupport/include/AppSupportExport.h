#pragma once

// Symbols of the application-support stand-in are hidden by default; this marks its exports.
#define APP_SUPPORT_EXPORT __attribute__((visibility("default")))
