#pragma once

// Symbols of the action-parsers stand-in are hidden by default; this marks its exports.
#define ACTION_PARSERS_EXPORT __attribute__((visibility("default")))
