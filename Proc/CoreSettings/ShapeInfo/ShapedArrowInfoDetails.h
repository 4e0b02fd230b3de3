#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/LineInfoDetails.h"

#include <cstdint>

namespace PhotoCore::ShapedArrowInfoDetails {

// Form of a shaped arrow; saved by name, an unknown name reads as Triangle.
enum ArrowShape : std::int32_t {
    Triangle = 0,
    Arrow = 1,
    Line = 2,
    RoundedTail = 3,
};

// A line drawn as one of four arrow forms: the line's keys, then "shape" (when not
// default). Geometry is the line's and never changes the form.
struct CORE_SETTINGS_EXPORT RenderingType : LineInfoDetails::RenderingType
{
    static constexpr ShapeType Type = ShapeType::ShapedArrow;

    ArrowShape m_shape = Triangle;

    using LineInfoDetails::RenderingType::operator==;
    // The line's comparison, then the form.
    bool operator==(const RenderingType& other) const;

    void Serialize(PropertyTree& tree) const override;
    void Deserialize(const PropertyTree& tree) override;
};

} // namespace PhotoCore::ShapedArrowInfoDetails
