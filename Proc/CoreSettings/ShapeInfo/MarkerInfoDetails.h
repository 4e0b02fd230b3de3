#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/RectangleInfoDetailsBase.h"
#include "ShapeInfo/RenderingTypeBaseToolIdRemovable.h"
#include "ShapeInfo/ShapeType.h"

namespace PhotoCore::MarkerInfoDetails {

// A mark with a size and no stroke: "width" and "height" (always; required on reading).
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBaseToolIdRemovable
{
    static constexpr ShapeType Type = ShapeType::Marker;

    RectangleInfoDetailsBase::RenderingTypeRectangleBase m_rectangleBase;

    using RenderingTypeBase::operator==;
    // The base's comparison, then the size.
    bool operator==(const RenderingType& other) const;

    void Serialize(PropertyTree& tree) const override;
    // A missing "width" or "height" throws std::out_of_range.
    void Deserialize(const PropertyTree& tree) override;

    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    // The size follows and the angle may turn.
    void Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position) override;
    void Crop(const Conf::FrameInfo& frame, const ROI& roi) override;
};

} // namespace PhotoCore::MarkerInfoDetails
