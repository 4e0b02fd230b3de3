#pragma once

#include "CoreSettingsGlobal.h"
#include "Proc/Color.h"
#include "ShapeInfo/LineInfoBaseDetails.h"
#include "ShapeInfo/RenderingTypeBase.h"
#include "ShapeInfo/ShapeType.h"

#include <cstdint>
#include <map>
#include <string>

namespace PhotoCore::PixmapInfoDetails {

// Direction of the shadow's offset along one axis; saved by name, an unknown name reads as
// None (not the default, Positive).
enum OffsetType : std::int32_t {
    None = 0,
    Positive = 1,
    Negative = 2,
};

// A picture pasted as an overlay: the stroke's keys, then "roundingEnabled", "radius",
// "shadow", "shadowColor" (eight hex digits), "shadowIntensity", "shadowOffsetX",
// "shadowOffsetY" and "opacity" (its low 8 bits are read), each when not default. Geometry
// leaves them unchanged; removal keeps the tool.
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBase
{
    static constexpr ShapeType Type = ShapeType::Pixmap;
    static constexpr OffsetType DefaultOffset = Positive;
    static constexpr std::uint8_t DefaultOpacity = 255;
    static constexpr double DefaultShadowIntensity = 0.25;

    // The statistics keys of a pasted picture; OUTLINE is not filled here.
    static inline const std::string KEY_PASTE_SHADOW = "SHADOW";
    static inline const std::string KEY_PASTE_SHADOW_COLOUR_CHANGE = "SHADOW_COLOUR_CHANGE";
    static inline const std::string KEY_PASTE_SHADOW_ANGLE_CHANGE = "SHADOW_ANGLE_CHANGE";
    static inline const std::string KEY_PASTE_SHADOW_BLUR_CHANGE = "SHADOW_BLUR_CHANGE";
    static inline const std::string KEY_PASTE_OUTLINE = "OUTLINE";
    static inline const std::string KEY_PASTE_ROUNDED_CORNERS = "ROUNDED_CORNERS";
    static inline const std::string KEY_PASTE_OPACITY_CHANGE = "OPACITY_CHANGE";

    bool m_roundingEnabled = true;
    double m_radius = 0.0;
    bool m_shadow = false;
    Proc::Color m_shadowColor{0x00, 0x00, 0x00, 0xFF};
    double m_shadowIntensity = DefaultShadowIntensity;
    OffsetType m_shadowOffsetX = DefaultOffset;
    OffsetType m_shadowOffsetY = DefaultOffset;
    std::uint8_t m_opacity = DefaultOpacity;
    LineInfoBaseDetails::RenderingTypeLineBase m_lineBase;

    using RenderingTypeBase::operator==;
    bool operator==(const RenderingType& other) const;

    void Serialize(PropertyTree& tree) const override;
    // A bad "shadowColor" text throws as RenderingTypeBase's colours do, with the stroke and
    // the fields before it already read.
    void Deserialize(const PropertyTree& tree) override;

    // Sets the six paste keys to "YES" or "NO" (replacing what they held); other keys stay.
    void FillStatisticsParams(std::map<std::string, std::string>& params) const;

    // "YES" or "NO".
    static std::string GetFlagValue(bool flag);
};

} // namespace PhotoCore::PixmapInfoDetails
