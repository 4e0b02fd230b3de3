#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/BalloonInfoDetails.h"
#include "ShapeInfo/ShapeInfoT.h"

namespace PhotoCore {

extern template struct ShapeInfoT<BalloonInfoDetails::RenderingType>;

// The balloon shape, class id "BalloonInfo".
struct CORE_SETTINGS_EXPORT BalloonInfo : ShapeInfoT<BalloonInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(BalloonInfo)

    // Reads as every shape does; then a balloon whose preset id is one of the fixed presets
    // (exact, case-sensitive) takes that preset's colour, whatever the tree held.
    void Deserialize(const PropertyTree& tree) override;
};

} // namespace PhotoCore
