#pragma once

#include "CoreSettingsGlobal.h"
#include "Proc/Color.h"
#include "ShapeInfo/RenderingTypeBaseToolIdRemovable.h"
#include "ShapeInfo/ShapeType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PhotoCore::TextInfoDetails {

// Enumerations saved by name; an unknown name reads as 0 (Solid, enLeft, None).
enum OutlineStyle : std::int32_t {
    Solid = 0,
    Dash = 1,
    Dot = 2,
    DashDot = 3,
    DashDotDot = 4,
};

enum TextAlignment : std::int32_t {
    enLeft = 0,
    enCenter = 1,
    enRight = 2,
};

enum Deformation : std::int32_t {
    None = 0,
    BowCircle = 1,
    BowCubic = 2,
    WaveCircle = 3,
    WaveCubic = 4,
    WaveSin = 5,
    FishEye = 6,
};

// Saved as a sub-map "fontEffects" holding the flags that are set; absent when none is.
struct CORE_SETTINGS_EXPORT FontEffects
{
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;

    bool operator==(const FontEffects& other) const;
    bool operator!=(const FontEffects& other) const { return !(*this == other); }
};

// A block of text. Its sixteen fields are saved under their member names, each when it
// differs from the default; colours as eight hex digits, the dash pattern as a list (a
// stored non-list keeps the current pattern). Reset keeps them all.
struct CORE_SETTINGS_EXPORT RenderingType : RenderingTypeBaseToolIdRemovable
{
    static constexpr ShapeType Type = ShapeType::Text;

    double m_outlineSize = 0.0;
    OutlineStyle m_outlineStyle = Solid;
    std::vector<double> m_outlineDashPattern;
    Proc::Color m_borderColor{0x00, 0x00, 0x00, 0xFF};
    double m_borderSize = 0.0;
    Proc::Color m_backgroundColor{0x00, 0x00, 0x00, 0xFF};
    std::string m_text;
    TextAlignment m_textAlignment = enCenter;
    std::string m_fontName;
    std::int32_t m_fontSize = 96;
    FontEffects m_fontEffects;
    // Its meaning is the engine's.
    double m_direction = 0.0;
    Deformation m_deformation = None;
    double m_deformationStrength = 0.0;
    // The rendered block in frame pixels, measured by the engine; Resize sets them to 0.
    double m_width = 0.0;
    double m_height = 0.0;

    using RenderingTypeBase::operator==;
    // The base's comparison, the size group, the two colours, the measured width and height.
    bool operator==(const RenderingType& other) const;
    bool operator!=(const RenderingType& other) const { return !(*this == other); }
    // The base's IsEqualSize and every field that decides the rendered block's size (text,
    // alignment, font, effects, outline, border size, direction, deformation).
    bool IsEqualSize(const RenderingType& other) const;

    void Serialize(PropertyTree& tree) const override;
    // A bad colour text throws std::invalid_argument / std::out_of_range (see
    // RenderingTypeBase) with the fields before it already read.
    void Deserialize(const PropertyTree& tree) override;

    // Scales the font size by the ratio of the block's new pixel width to its old one,
    // never below 10 (a ratio that is not finite counts as below); forgets the measured size.
    void Resize(const Conf::FrameInfo& oldFrame, const Conf::FrameInfo& newFrame, PositionType& position) override;
};

} // namespace PhotoCore::TextInfoDetails
