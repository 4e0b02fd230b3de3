#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/BorderInfoDetails.h"
#include "ShapeInfo/ShapeInfoT.h"

namespace PhotoCore {

extern template struct ShapeInfoT<BorderInfoDetails::RenderingType>;

// The border shape, class id "BorderInfo".
struct CORE_SETTINGS_EXPORT BorderInfo : ShapeInfoT<BorderInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(BorderInfo)
};

} // namespace PhotoCore
