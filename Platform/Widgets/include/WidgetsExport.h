#pragma once

// Symbols of the widget-library stand-in are hidden by default; this marks its exports.
#define WIDGETS_EXPORT __attribute__((visibility("default")))
