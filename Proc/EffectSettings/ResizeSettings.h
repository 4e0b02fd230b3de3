#pragma once

#include "Conf/FrameInfo.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsResizer.h"

#include <array>
#include <cstdint>
#include <string>

namespace PhotoCore {

// Each member is left out when 0; the whole frame when all four are.
template <>
struct FieldTable<Conf::FrameInfo>
{
    using R = Conf::FrameInfo;
    static constexpr auto kEntries =
        std::make_tuple(MakeField<R>("width", &R::width), MakeField<R>("height", &R::height),
                        MakeField<R>("ax", &R::ax), MakeField<R>("ay", &R::ay));
};

// The resize. It saves none of its record: it keeps a resolution, a unit, a frame and a scale
// factor of its own, saves those, and on loading hands the frame or the factor back to the
// record according to the record's size mode. It has no properties by name.
class EFFECT_SETTINGS_EXPORT ResizeSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsResizer, ResizeSettings>
{
public:
    enum SizeUOM : std::int32_t { Pixels = 0, Percents = 1, Cm = 2, Inches = 3, Mm = 4, Points = 5 };

    // Names for the library's users; the class itself does not use them.
    static const std::string FRAME_SIZE_MODE;
    static const std::string METHOD;
    static const std::string MODE;
    static const std::string SCALE_FACTOR;
    static const std::string UOM;

    explicit ResizeSettings(const Proc::SettingsResizer& settings = Proc::SettingsResizer());
    ResizeSettings(const ResizeSettings& other);
    ResizeSettings(ResizeSettings&& other);
    ResizeSettings& operator=(const ResizeSettings& other);
    ResizeSettings& operator=(ResizeSettings&& other);
    ~ResizeSettings() override;

    double GetResolution() const { return m_resolution; }
    void SetResolution(double resolution) { m_resolution = resolution; }
    SizeUOM GetUOM() const { return m_uom; }
    void SetUOM(SizeUOM uom) { m_uom = uom; }

    // Refreshes the frame or the scale factor from the record first, by its size mode.
    void Serialize(PropertyTree& tree) const override;
    // Throws Tarsel::Exception "Aspect is not specified" when the record fits a custom frame
    // and the frame read has no aspect; the four values read stay, the record is unchanged.
    void Deserialize(const PropertyTree& tree) override;
    // Always the implementation that resizes, whatever implName holds.
    const std::string& GetImplName() const override;
    // Equal records, and resolutions equal (an infinity too) or closer than 0.00001 (a NaN never is).
    bool operator==(const ResizeSettings& other) const override;
    using EffectSettingsOneInputReflection::operator==;

private:
    friend struct FieldTable<ResizeSettings>;

    double m_resolution = -1.0;
    SizeUOM m_uom = Pixels;
    // Caches of the record's values, refreshed by Serialize.
    mutable Conf::FrameInfo m_frameInfo;
    mutable Proc::SettingsResizer::CustomModes m_customMode = Proc::SettingsResizer::enCustomPad;
    mutable double m_scaleFactor = 1.0;
};

// Any other name reads as pixels.
template <>
struct EnumNames<ResizeSettings::SizeUOM>
{
    using E = ResizeSettings::SizeUOM;
    static constexpr std::array<EnumName<E>, 6> kTable{{
        {ResizeSettings::Pixels, "pixels"},
        {ResizeSettings::Percents, "percents"},
        {ResizeSettings::Cm, "cm"},
        {ResizeSettings::Inches, "inches"},
        {ResizeSettings::Mm, "mm"},
        {ResizeSettings::Points, "points"},
    }};
    static constexpr E kFallback = ResizeSettings::Pixels;
};

// The custom mode is never saved. The defaults are those of a new object.
template <>
struct FieldTable<ResizeSettings>
{
    using R = ResizeSettings;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_resolution), KALEON_FIELD(R, m_uom),
                                                     KALEON_FIELD(R, m_frameInfo), KALEON_FIELD(R, m_scaleFactor));
};

} // namespace PhotoCore
