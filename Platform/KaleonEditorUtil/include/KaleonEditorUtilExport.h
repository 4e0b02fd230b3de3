#pragma once

// Symbols of the editor-utility stand-in are hidden by default; this marks its exports.
#define KALEON_EDITOR_UTIL_EXPORT __attribute__((visibility("default")))
