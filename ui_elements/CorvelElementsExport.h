#pragma once

// Symbols of the styled widget kit are hidden by default; this marks its exports.
#define CORVEL_ELEMENTS_EXPORT __attribute__((visibility("default")))
