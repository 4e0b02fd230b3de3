#pragma once

// Symbols of the links-manager stand-in are hidden by default; this marks its exports.
#define LINKS_MANAGER_EXPORT __attribute__((visibility("default")))
