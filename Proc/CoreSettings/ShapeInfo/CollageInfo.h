#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/CollageInfoDetails.h"
#include "ShapeInfo/ShapeInfoT.h"

namespace PhotoCore {

extern template struct ShapeInfoT<CollageInfoDetails::RenderingType>;

// The collage shape, class id "CollageInfo".
struct CORE_SETTINGS_EXPORT CollageInfo : ShapeInfoT<CollageInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(CollageInfo)
};

} // namespace PhotoCore
