#pragma once

// Symbols of the workspace and editor-utility stand-in are hidden by default; this marks its exports.
#define KALEON_WORKSPACE_EXPORT __attribute__((visibility("default")))
