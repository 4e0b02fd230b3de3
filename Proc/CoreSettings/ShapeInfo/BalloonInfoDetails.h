#pragma once

#include "CoreSettingsGlobal.h"
#include "ShapeInfo/RectangleInfoDetailsBase.h"
#include "ShapeInfo/RenderingTypeBaseToolIdRemovable.h"
#include "ShapeInfo/ShapeType.h"

namespace PhotoCore::BalloonInfoDetails {

// A decorated frame whose size may follow a text: "width" and "height" (always; required on
// reading; -1 while unset) and "ajustSizeByText" (when set; spelt so in the stored format).
// Crop, resize and transpose rescale the size, an unset one too.
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBaseToolIdRemovable
{
    static constexpr ShapeType Type = ShapeType::Balloon;

    bool m_ajustSizeByText = false;
    RectangleInfoDetailsBase::RenderingTypeRectangleBase m_rectangleBase{-1.0, -1.0};

    using RenderingTypeBase::operator==;
    // The base's comparison, the flag, then the size.
    bool operator==(const RenderingType& other) const;

    // The unset size, -1 x -1.
    void ResetSize();

    void Serialize(PropertyTree& tree) const override;
    // A missing "width" or "height" throws std::out_of_range.
    void Deserialize(const PropertyTree& tree) override;

    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    void Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position) override;
    void Crop(const Conf::FrameInfo& frame, const ROI& roi) override;
};

} // namespace PhotoCore::BalloonInfoDetails
