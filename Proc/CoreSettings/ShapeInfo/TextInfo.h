#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/ShapeInfoT.h"
#include "ShapeInfo/TextInfoDetails.h"

namespace PhotoCore {

extern template struct ShapeInfoT<TextInfoDetails::RenderingType>;

// The text shape, class id "TextInfo". Crop and transpose move only its position.
struct CORE_SETTINGS_EXPORT TextInfo : ShapeInfoT<TextInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(TextInfo)
};

} // namespace PhotoCore
