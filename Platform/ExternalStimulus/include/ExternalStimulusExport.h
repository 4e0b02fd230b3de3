#pragma once

// Symbols of the external-stimulus stand-in are hidden by default; this marks its exports.
#define EXTERNAL_STIMULUS_EXPORT __attribute__((visibility("default")))
