#pragma once

// Symbols are hidden by default; this marks what the foundation's Core part exports.
#define TARSEL_CORE_EXPORT __attribute__((visibility("default")))
