#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/LineInfoBaseDetails.h"
#include "ShapeInfo/RenderingTypeBaseToolIdRemovable.h"
#include "ShapeInfo/ShapeType.h"

namespace PhotoCore::LineInfoDetails {

// A straight stroke: its length as a fraction of the frame's width and the stroke record,
// saved as "thickness", "outlineThickness", "style", then "length" (each when not default).
// Reset keeps the length and the stroke. The arrow and the shaped arrow extend it.
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBaseToolIdRemovable
{
    static constexpr ShapeType Type = ShapeType::Line;

    double m_length = 0.25;
    LineInfoBaseDetails::RenderingTypeLineBase m_lineBase;

    using RenderingTypeBase::operator==;
    // The base's comparison, the length, then the stroke.
    bool operator==(const RenderingType& other) const;

    void Serialize(PropertyTree& tree) const override;
    void Deserialize(const PropertyTree& tree) override;

    // The length keeps its pixel length in the transposed frame.
    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    // Re-fits the length and the thickness along the line's angle, which may turn.
    void Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position) override;
    // The length is re-expressed relative to the kept region's width.
    void Crop(const Conf::FrameInfo& frame, const ROI& roi) override;
};

} // namespace PhotoCore::LineInfoDetails
