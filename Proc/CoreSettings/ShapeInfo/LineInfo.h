#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/LineInfoDetails.h"
#include "ShapeInfo/ShapeInfoT.h"

namespace PhotoCore {

extern template struct ShapeInfoT<LineInfoDetails::RenderingType>;

// The line shape, class id "LineInfo".
struct CORE_SETTINGS_EXPORT LineInfo : ShapeInfoT<LineInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(LineInfo)
};

} // namespace PhotoCore
