#pragma once

// Symbols of the effect-settings library are hidden by default; this marks what it exports.
// Templates carry it too, so that their instantiations keep one type identity across libraries.
#define EFFECT_SETTINGS_EXPORT __attribute__((visibility("default")))
