/*
 * Declares the background removal record and the BackgroundSettings struct it carries, which holds
 * an image file name and a colour. The record also holds three integer options, a position
 * defaulting to 0.5, 0.5 and scales defaulting to 1.0. Its equality skips the background settings,
 * so two records that differ only in fill compare equal, while BackgroundSettings has its own
 * exact equality over its two fields. Each type has a FieldTable, and the record's table passes
 * the nested settings through AlwaysWrittenNestedCodec.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Color.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// What replaces a removed background: an image file, else a colour.
struct EFFECT_SETTINGS_EXPORT BackgroundSettings
{
    // The file name starts empty and is compared as an exact string.
    std::string m_bgFileName;
    // This is the same packed value that the chroma record uses as its default base colour.
    Color m_bgColor = Color::FromUnit(0xFF000000);

    // Colour equality is decided by Color's own ==.
    bool operator==(const BackgroundSettings& other) const
    {
        return m_bgFileName == other.m_bgFileName && m_bgColor == other.m_bgColor;
    }
    bool operator!=(const BackgroundSettings& other) const { return !(*this == other); }
};

// Parameters of background removal.
class EFFECT_SETTINGS_EXPORT SettingsEffectRemoveBackground : public SettingsRecord<SettingsEffectRemoveBackground>
{
public:
    inline static const std::string CLASS_ID = "EFFECT_REMOVE_BACKGROUND";

    SettingsEffectRemoveBackground() = default;
    SettingsEffectRemoveBackground(const SettingsEffectRemoveBackground&) = default;
    SettingsEffectRemoveBackground& operator=(const SettingsEffectRemoveBackground&) = default;
    ~SettingsEffectRemoveBackground() override;

    // Every member but the background settings, which only say what fills the hole.
    bool operator==(const SettingsEffectRemoveBackground& other) const
    {
        return m_smooth == other.m_smooth && m_morph == other.m_morph && m_adapt == other.m_adapt
            && m_x == other.m_x && m_y == other.m_y && m_scaleX == other.m_scaleX && m_scaleY == other.m_scaleY;
    }
    bool operator!=(const SettingsEffectRemoveBackground& other) const { return !(*this == other); }

    std::int32_t GetSmooth() const { return m_smooth; }
    void SetSmooth(std::int32_t smooth) { m_smooth = smooth; }
    std::int32_t GetMorph() const { return m_morph; }
    void SetMorph(std::int32_t morph) { m_morph = morph; }
    std::int32_t GetAdapt() const { return m_adapt; }
    void SetAdapt(std::int32_t adapt) { m_adapt = adapt; }
    double GetX() const { return m_x; }
    void SetX(double x) { m_x = x; }
    double GetY() const { return m_y; }
    void SetY(double y) { m_y = y; }
    double GetScaleX() const { return m_scaleX; }
    void SetScaleX(double scaleX) { m_scaleX = scaleX; }
    double GetScaleY() const { return m_scaleY; }
    void SetScaleY(double scaleY) { m_scaleY = scaleY; }
    // Returns a reference to the member, so it reflects later SetBackgroundSettings calls and is
    // valid only while the record lives.
    const BackgroundSettings& GetBackgroundSettings() const { return m_backgroundSettings; }
    // Replaces the whole struct; there is no setter for the file name or the colour alone.
    void SetBackgroundSettings(const BackgroundSettings& settings) { m_backgroundSettings = settings; }

private:
    friend struct PhotoCore::FieldTable<SettingsEffectRemoveBackground>;

    std::int32_t m_smooth = 0;
    std::int32_t m_morph = 0;
    std::int32_t m_adapt = 0;
    // The position and scales are doubles compared exactly, so a NaN in any of them makes a record
    // unequal to its own copy.
    double m_x = 0.5;
    double m_y = 0.5;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    BackgroundSettings m_backgroundSettings;
};

} // namespace Proc

// Gives the nested codec both BackgroundSettings members.
template <>
struct PhotoCore::FieldTable<Proc::BackgroundSettings>
{
    using R = Proc::BackgroundSettings;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_bgFileName), KALEON_FIELD(R, m_bgColor));
};

// "backgroundSettings" is always written, as a map of its non-default keys.
template <>
struct PhotoCore::FieldTable<Proc::SettingsEffectRemoveBackground>
{
    using R = Proc::SettingsEffectRemoveBackground;
    // The background settings are listed even though equality ignores them, so two equal records
    // can still carry different fills.
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_smooth), KALEON_FIELD(R, m_morph), KALEON_FIELD(R, m_adapt),
                        KALEON_FIELD(R, m_x), KALEON_FIELD(R, m_y), KALEON_FIELD(R, m_scaleX), KALEON_FIELD(R, m_scaleY),
                        KALEON_FIELD_AS(R, m_backgroundSettings, AlwaysWrittenNestedCodec<Proc::BackgroundSettings>));
};
