#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/LineInfoBaseDetails.h"
#include "ShapeInfo/RectangleInfoDetailsBase.h"
#include "ShapeInfo/RenderingTypeBaseToolIdRemovable.h"
#include "ShapeInfo/ShapeType.h"

namespace PhotoCore::EllipseInfoDetails {

// An outlined ellipse in its bounding box: the stroke's keys (when not default), then
// "width" and "height" (always; required on reading). A rectangle without corner radius.
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBaseToolIdRemovable
{
    static constexpr ShapeType Type = ShapeType::Ellipse;

    LineInfoBaseDetails::RenderingTypeLineBase m_lineBase;
    RectangleInfoDetailsBase::RenderingTypeRectangleBase m_rectangleBase;

    using RenderingTypeBase::operator==;
    // The base's comparison, the stroke, then the size.
    bool operator==(const RenderingType& other) const;

    void Serialize(PropertyTree& tree) const override;
    // A missing "width" or "height" throws std::out_of_range with the stroke already read.
    void Deserialize(const PropertyTree& tree) override;

    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    // As the rectangle: size and thickness follow, the angle may turn.
    void Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position) override;
    void Crop(const Conf::FrameInfo& frame, const ROI& roi) override;
};

} // namespace PhotoCore::EllipseInfoDetails
