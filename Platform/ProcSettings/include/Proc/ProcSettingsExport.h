#pragma once

// Symbols are hidden by default; this marks what the processing-settings library exports.
#define PROC_SETTINGS_EXPORT __attribute__((visibility("default")))
