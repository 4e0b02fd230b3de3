#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/LassoInfoDetails.h"
#include "ShapeInfo/ShapeInfoT.h"

namespace PhotoCore {

extern template struct ShapeInfoT<LassoInfoDetails::RenderingType>;

// The lasso shape, class id "LassoInfo".
struct CORE_SETTINGS_EXPORT LassoInfo : ShapeInfoT<LassoInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(LassoInfo)
};

} // namespace PhotoCore
