#pragma once

#include "CoreSettingsGlobal.h"
#include "PropertyTree.h"
#include "ShapeInfo/IRenderingType.h"

namespace PhotoCore::RectangleInfoDetailsBase {

// The size that rectangles, ellipses, markers and balloons hold by value: width and height
// as fractions of the frame's width and height.
struct CORE_SETTINGS_EXPORT RenderingTypeRectangleBase : IRenderingType
{
    double m_width = 0.25;
    double m_height = 0.25;

    RenderingTypeRectangleBase() = default;
    RenderingTypeRectangleBase(double width, double height);
    RenderingTypeRectangleBase(const RenderingTypeRectangleBase&) = default;
    RenderingTypeRectangleBase& operator=(const RenderingTypeRectangleBase&) = default;
    ~RenderingTypeRectangleBase() override;

    bool operator==(const RenderingTypeRectangleBase& other) const;
    bool operator!=(const RenderingTypeRectangleBase& other) const { return !(*this == other); }

    // "width" and "height" into the owner's map, always.
    void Serialize(PropertyTree& tree) const;
    // Both keys are required: a missing one throws std::out_of_range("invalid map<K, T> key").
    void Deserialize(const PropertyTree& tree);

    // Keeps the size in pixels in the transposed frame (whose width is the old height);
    // transposes that keep the axes change nothing.
    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    // Nothing: an owner that follows resizes does so itself.
    void Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position) override;
    // Keeps the size in pixels relative to the kept region.
    void Crop(const Conf::FrameInfo& frame, const ROI& roi) override;
};

} // namespace PhotoCore::RectangleInfoDetailsBase
