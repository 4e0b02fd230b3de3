/*
 * Stores the pop-art parameters as a settings record: colour adjustments, a posterisation level
 * count, grid counts, an intensity and a policy for mismatched proportions. Most fields are
 * unclamped get/set pairs. The invert-scale flag and the disproportion policy have only getters,
 * so apart from the class itself only the befriended FieldTable can change them.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace PhotoCore {
template <class R>
struct FieldTable;
} // namespace PhotoCore

namespace Proc {

// The pop-art effect: posterised, tinted copies of the photo laid out in a grid.
class PROC_SETTINGS_EXPORT SettingsEffectPopArt : public SettingsRecord<SettingsEffectPopArt>
{
public:
    // What happens when the grid does not fit the photo's proportions.
    enum DisproportionPolicy : std::int32_t { Shrink = 0, Expand = 1 };

    static const std::string CLASS_ID;

    SettingsEffectPopArt() = default;
    SettingsEffectPopArt(const SettingsEffectPopArt&) = default;
    SettingsEffectPopArt& operator=(const SettingsEffectPopArt&) = default;
    ~SettingsEffectPopArt() override;

    // Defined out of line; the inline != is its exact negation, so the two always agree whatever
    // == compares.
    bool operator==(const SettingsEffectPopArt& other) const;
    bool operator!=(const SettingsEffectPopArt& other) const { return !(*this == other); }

    double GetSaturation() const { return m_saturation; }
    void SetSaturation(double saturation) { m_saturation = saturation; }
    double GetHue() const { return m_hue; }
    void SetHue(double hue) { m_hue = hue; }
    double GetOffset() const { return m_offset; }
    void SetOffset(double offset) { m_offset = offset; }
    double GetScale() const { return m_scale; }
    void SetScale(double scale) { m_scale = scale; }
    std::int32_t GetLevels() const { return m_levels; }
    void SetLevels(std::int32_t levels) { m_levels = levels; }
    std::int32_t GetAmountVertical() const { return m_amountVertical; }
    void SetAmountVertical(std::int32_t amount) { m_amountVertical = amount; }
    std::int32_t GetAmountHorizontal() const { return m_amountHorizontal; }
    void SetAmountHorizontal(std::int32_t amount) { m_amountHorizontal = amount; }
    bool GetInvertScale() const { return m_invertScale; }
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }
    DisproportionPolicy GetDisproportionPolicy() const { return m_disproportionPolicy; }

private:
    // The effect settings store two members directly.
    friend struct PhotoCore::FieldTable<SettingsEffectPopArt>;

    double m_saturation = 1.0;
    double m_hue = 0.0;
    double m_offset = 0.0;
    double m_scale = 1.0;
    // Defaults to 4 levels; the setter stores any value, including zero or negatives.
    std::int32_t m_levels = 4;
    // Together with m_amountHorizontal this gives a default grid of 2 by 2 cells.
    std::int32_t m_amountVertical = 2;
    std::int32_t m_amountHorizontal = 2;
    bool m_invertScale = false;
    float m_intensity = 1.0f;
    // Defaults to Shrink (0); with no setter, only the class or FieldTable can change it.
    DisproportionPolicy m_disproportionPolicy = Shrink;
};

} // namespace Proc
