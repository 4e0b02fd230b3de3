#pragma once

// Symbols of the core-settings library are hidden by default; this marks what it exports.
#define CORE_SETTINGS_EXPORT __attribute__((visibility("default")))
