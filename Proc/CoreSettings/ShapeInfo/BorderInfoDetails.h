#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/RenderingTypeBase.h"
#include "ShapeInfo/ShapeType.h"

#include <cstdint>

namespace PhotoCore::BorderInfoDetails {

// Style of a border; saved by name, an unknown name reads as BorderSimple (the default).
enum BorderShape : std::int32_t {
    Border2D = 0,
    BorderDouble = 1,
    BorderSimple = 2,
    Corner = 3,
    Polaroid = 4,
    PostageStamp = 5,
    Rect = 6,
    RectDouble = 7,
    RectDoubleCrossed = 8,
};

// A border of the photograph: "borderShape", "radius", "width", "widthExtra", each when not
// default. The sizes are not rescaled with the image.
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBase
{
    static constexpr ShapeType Type = ShapeType::Border;

    BorderShape m_borderShape = BorderSimple;
    double m_radius = 0.0;
    double m_width = 0.0;
    double m_widthExtra = 0.0;

    using RenderingTypeBase::operator==;
    bool operator==(const RenderingType& other) const;

    void Serialize(PropertyTree& tree) const override;
    void Deserialize(const PropertyTree& tree) override;
};

} // namespace PhotoCore::BorderInfoDetails
