#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/LineInfoDetails.h"

#include <cstdint>

namespace PhotoCore::ArrowInfoDetails {

// Decoration at one end of an arrow; saved by name, an unknown name reads as None.
enum ArrowType : std::int32_t {
    None = 0,
    Triangle = 1,
    Arrow = 2,
    RoundedArrow = 3,
    Circle = 4,
    Square = 5,
};

// A line with a decoration at each end: the line's keys, then "head" and "tail" (each when
// not default). Geometry is the line's.
struct CORE_SETTINGS_EXPORT RenderingType : LineInfoDetails::RenderingType
{
    static constexpr ShapeType Type = ShapeType::Arrow;

    ArrowType m_head = Arrow;
    ArrowType m_tail = None;

    using LineInfoDetails::RenderingType::operator==;
    // The line's comparison, then head and tail.
    bool operator==(const RenderingType& other) const;

    void Serialize(PropertyTree& tree) const override;
    void Deserialize(const PropertyTree& tree) override;
};

} // namespace PhotoCore::ArrowInfoDetails
