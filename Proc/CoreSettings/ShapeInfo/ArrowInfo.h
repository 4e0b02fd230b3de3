#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/ArrowInfoDetails.h"
#include "ShapeInfo/ShapeInfoT.h"

namespace PhotoCore {

extern template struct ShapeInfoT<ArrowInfoDetails::RenderingType>;

// The arrow shape, class id "ArrowInfo". It does not answer ToLineInfo.
struct CORE_SETTINGS_EXPORT ArrowInfo : ShapeInfoT<ArrowInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(ArrowInfo)
};

} // namespace PhotoCore
