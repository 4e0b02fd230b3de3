#pragma once

#include "FieldTable.h"

namespace PhotoCore {

// The options with which every painter writes its own keys: the tree keeps what it holds
// (the keys of the painter's bases and of painters it embeds), defaults are left out.
inline constexpr WriteOptions kPainterWrite{false, true};
// ...and reads them: an absent key restores the default.
inline constexpr ReadOptions kPainterRead{true};

} // namespace PhotoCore
