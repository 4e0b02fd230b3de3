#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/BackgroundInfoDetails.h"
#include "ShapeInfo/ShapeInfoT.h"

namespace PhotoCore {

extern template struct ShapeInfoT<BackgroundInfoDetails::RenderingType>;

// The background shape, class id "BackgroundInfo".
struct CORE_SETTINGS_EXPORT BackgroundInfo : ShapeInfoT<BackgroundInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(BackgroundInfo)
};

} // namespace PhotoCore
