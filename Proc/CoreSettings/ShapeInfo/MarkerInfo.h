#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/MarkerInfoDetails.h"
#include "ShapeInfo/ShapeInfoT.h"

namespace PhotoCore {

extern template struct ShapeInfoT<MarkerInfoDetails::RenderingType>;

// The marker shape, class id "MarkerInfo".
struct CORE_SETTINGS_EXPORT MarkerInfo : ShapeInfoT<MarkerInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(MarkerInfo)
};

} // namespace PhotoCore
