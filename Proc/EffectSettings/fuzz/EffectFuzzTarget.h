#pragma once

#include "FuzzRoundTrip.h"

namespace Fuzz {

// Any tree through the polymorphic effect loader (any registered class id, nested effects
// included).
Result Effect(const std::uint8_t* data, std::size_t size);
// The saved default of every registered effect class.
std::vector<Seed> EffectSeeds();

} // namespace Fuzz
