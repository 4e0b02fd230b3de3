#pragma once

// Symbols of the networking stand-in are hidden by default; this marks its exports.
#define NETWORKING_EXPORT __attribute__((visibility("default")))
