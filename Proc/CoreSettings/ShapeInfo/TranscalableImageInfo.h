#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/ShapeInfoT.h"
#include "ShapeInfo/TranscalableImageInfoDetails.h"

namespace PhotoCore {

extern template struct ShapeInfoT<TranscalableImageInfoDetails::RenderingType>;

// The transcalable image shape, class id "TranscalableImageInfo".
struct CORE_SETTINGS_EXPORT TranscalableImageInfo : ShapeInfoT<TranscalableImageInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(TranscalableImageInfo)
};

} // namespace PhotoCore
