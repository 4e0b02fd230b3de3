#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/ForegroundInfoDetails.h"
#include "ShapeInfo/ShapeInfoT.h"

namespace PhotoCore {

extern template struct ShapeInfoT<ForegroundInfoDetails::RenderingType>;

// The foreground shape, class id "ForegroundInfo".
struct CORE_SETTINGS_EXPORT ForegroundInfo : ShapeInfoT<ForegroundInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(ForegroundInfo)
};

} // namespace PhotoCore
