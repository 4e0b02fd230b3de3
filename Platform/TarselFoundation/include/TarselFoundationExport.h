#pragma once

// Symbols are hidden by default; this marks what the foundation library exports.
#define TARSEL_FOUNDATION_EXPORT __attribute__((visibility("default")))
