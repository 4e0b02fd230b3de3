#pragma once

#include "EffectSettingsGlobal.h"
#include "Proc/Color.h"
#include "PropertyTree.h"

namespace PhotoCore {

// Writes the four bytes in memory order as eight lower-case hex digits: 00 00 00 FF is "000000ff".
EFFECT_SETTINGS_EXPORT void WriteColorHex(const Proc::Color& color, PropertyTree& tree);

// Reads the scalar's text as a 32-bit strtoul in base 16 (leading white space, a sign and
// "0x" accepted; parsing stops at the first non-hex character); the number's top byte becomes
// the first stored byte, so "ff" gives 00 00 00 FF. A numeric scalar is read through its
// decimal text. Throws std::invalid_argument("invalid stoul argument") when no hex digit
// leads and std::out_of_range("stoul argument out of range") beyond 32 bits; color keeps its
// value then.
EFFECT_SETTINGS_EXPORT void ReadColorHex(const PropertyTree& tree, Proc::Color& color);

} // namespace PhotoCore
