#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/EllipseInfoDetails.h"
#include "ShapeInfo/ShapeInfoT.h"

namespace PhotoCore {

extern template struct ShapeInfoT<EllipseInfoDetails::RenderingType>;

// The ellipse shape, class id "EllipseInfo".
struct CORE_SETTINGS_EXPORT EllipseInfo : ShapeInfoT<EllipseInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(EllipseInfo)
};

} // namespace PhotoCore
