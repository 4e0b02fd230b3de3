#pragma once

// Symbols of the tracking stand-in are hidden by default; this marks its exports.
#define TRACKING_EXPORT __attribute__((visibility("default")))
