#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/PixmapInfoDetails.h"
#include "ShapeInfo/ShapeInfoT.h"

namespace PhotoCore {

extern template struct ShapeInfoT<PixmapInfoDetails::RenderingType>;

// The pixmap shape, class id "PixmapInfo".
struct CORE_SETTINGS_EXPORT PixmapInfo : ShapeInfoT<PixmapInfoDetails::RenderingType>
{
    KALEON_SHAPE_KIND(PixmapInfo)

    // The rendering type's paste statistics, then the position's (none).
    void FillStatisticsParams(std::map<std::string, std::string>& params) const override;
};

} // namespace PhotoCore
