#pragma once

// Symbols are hidden by default; this marks what the resource-manager library exports.
#define KALEON_RESOURCE_MANAGER_EXPORT __attribute__((visibility("default")))
