#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/LineInfoBaseDetails.h"
#include "ShapeInfo/RectangleInfoDetailsBase.h"
#include "ShapeInfo/RenderingTypeBaseToolIdRemovable.h"
#include "ShapeInfo/ShapeType.h"

namespace PhotoCore::RectangleInfoDetails {

// An outlined rectangle: the stroke's keys (when not default), "width" and "height"
// (always; required on reading), then "radius" (when not 0). Reset keeps all three.
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBaseToolIdRemovable
{
    static constexpr ShapeType Type = ShapeType::Rectangle;

    // Corner radius in the engine's drawing unit; no geometry operation rescales it.
    double m_radius = 0.0;
    LineInfoBaseDetails::RenderingTypeLineBase m_lineBase;
    RectangleInfoDetailsBase::RenderingTypeRectangleBase m_rectangleBase;

    using RenderingTypeBase::operator==;
    // The base's comparison, the radius, the stroke, then the size.
    bool operator==(const RenderingType& other) const;

    void Serialize(PropertyTree& tree) const override;
    // A missing "width" or "height" throws std::out_of_range with the stroke already read.
    void Deserialize(const PropertyTree& tree) override;

    // The size record's.
    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    // Re-fits the size and the thickness along the position's angle, which may turn.
    void Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position) override;
    // The size record's.
    void Crop(const Conf::FrameInfo& frame, const ROI& roi) override;
};

} // namespace PhotoCore::RectangleInfoDetails
