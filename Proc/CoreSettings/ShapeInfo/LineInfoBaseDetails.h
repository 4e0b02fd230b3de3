#pragma once

#include "CoreSettingsGlobal.h"
#include "PropertyTree.h"
#include "ShapeInfo/IRenderingType.h"

#include <cstdint>

namespace PhotoCore::LineInfoBaseDetails {

// Dash style of a stroke; saved by name, an unknown name reads as Solid.
enum LineStyle : std::int32_t {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
};

// The stroke that lines, arrows, rectangles, ellipses and pixmaps hold by value. Its own
// geometry operations do nothing: the owner rescales the thickness.
struct CORE_SETTINGS_EXPORT RenderingTypeLineBase : IRenderingType
{
    // In frame pixels.
    std::uint32_t m_thickness = 1;
    double m_outlineThickness = 0.0;
    LineStyle m_style = Solid;

    RenderingTypeLineBase() = default;
    RenderingTypeLineBase(const RenderingTypeLineBase&) = default;
    RenderingTypeLineBase& operator=(const RenderingTypeLineBase&) = default;
    ~RenderingTypeLineBase() override;

    bool operator==(const RenderingTypeLineBase& other) const;
    bool operator!=(const RenderingTypeLineBase& other) const { return !(*this == other); }

    // "thickness", "outlineThickness", "style" into the owner's map, each only when it differs
    // from the default stroke.
    void Serialize(PropertyTree& tree) const;
    // The same keys; absent ones restore the default stroke.
    void Deserialize(const PropertyTree& tree);

    void Transpose(const Conf::FrameInfo& frame, const Proc::SettingsEffectTranspose& transpose) override;
    void Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position) override;
    void Crop(const Conf::FrameInfo& frame, const ROI& roi) override;
};

} // namespace PhotoCore::LineInfoBaseDetails
