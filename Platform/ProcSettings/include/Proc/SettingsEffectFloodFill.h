#pragma once

#include <cstdint>

namespace Proc {

// The flood-fill effect of the processing library. Only the connectivity that selection
// tools keep is stood in for here.
struct SettingsEffectFloodFill
{
    // How many neighbours of a pixel the fill reaches.
    enum Connectivity : std::int32_t {
        Connectivity4 = 4,
        Connectivity8 = 8,
    };
};

} // namespace Proc
