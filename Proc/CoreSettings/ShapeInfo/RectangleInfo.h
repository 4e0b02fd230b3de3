#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/RectangleInfoDetails.h"
#include "ShapeInfo/ShapeInfoT.h"

namespace PhotoCore {

extern template struct ShapeInfoT<RectangleInfoDetails::RenderingType>;

// The rectangle shape, class id "RectangleInfo".
struct CORE_SETTINGS_EXPORT RectangleInfo : ShapeInfoT<RectangleInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(RectangleInfo)
};

} // namespace PhotoCore
