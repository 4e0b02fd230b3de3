#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/ShapeInfoT.h"
#include "ShapeInfo/ShapedArrowInfoDetails.h"

namespace PhotoCore {

extern template struct ShapeInfoT<ShapedArrowInfoDetails::RenderingType>;

// The shaped arrow, class id "ShapedArrow". It answers neither ToLineInfo nor ToArrowInfo.
struct CORE_SETTINGS_EXPORT ShapedArrowInfo : ShapeInfoT<ShapedArrowInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(ShapedArrowInfo)
};

} // namespace PhotoCore
