/*
 * Holds the adjuster's parameters by value. Each of the five nested effect records has a const
 * getter and a non-const accessor that returns a reference for in-place edits. The fifteen doubles
 * have setters that store their argument unchanged. Copying and assignment are memberwise, and the
 * constructor and operator== are defined in the .cpp.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/Settings.h"
#include "Proc/SettingsEffectColorBalance.h"
#include "Proc/SettingsEffectSmartBlur.h"
#include "SettingsEffectColorBalanceAuto.h"
#include "SettingsEffectDetailsEnhance.h"
#include "SettingsEffectVibrance.h"

#include <string>

namespace Proc {

// Parameters of the adjuster: five whole effect records side by side, then fifteen values of
// its own. Its smart blur starts with both radii at 100, unlike a smart blur of its own.
class EFFECT_SETTINGS_EXPORT SettingsEffectAdjuster : public SettingsRecord<SettingsEffectAdjuster>
{
public:
    // Inline static, so every translation unit that includes this header shares one string.
    inline static const std::string CLASS_ID = "EFFECT_ADJUSTER";

    // Not defaulted: its body sets the nested smart blur's luma and chroma radii to 100 after
    // default construction.
    SettingsEffectAdjuster();
    // Memberwise: each nested record is copied by its own copy constructor.
    SettingsEffectAdjuster(const SettingsEffectAdjuster&) = default;
    SettingsEffectAdjuster& operator=(const SettingsEffectAdjuster&) = default;
    ~SettingsEffectAdjuster() override;

    // Every member; doubles with ==, so a NaN is never equal.
    bool operator==(const SettingsEffectAdjuster& other) const;
    // Defined through operator==, so the two can never disagree.
    bool operator!=(const SettingsEffectAdjuster& other) const { return !(*this == other); }

    const SettingsEffectColorBalanceAuto& GetColorBalanceAuto() const { return m_colorBalanceAuto; }
    // Returns a reference into this record, so edits change it in place; the reference lives only
    // as long as this adjuster.
    SettingsEffectColorBalanceAuto& ColorBalanceAuto() { return m_colorBalanceAuto; }
    const SettingsEffectColorBalance& GetColorBalance() const { return m_colorBalance; }
    SettingsEffectColorBalance& ColorBalance() { return m_colorBalance; }
    const SettingsEffectVibrance& GetVibrance() const { return m_vibrance; }
    SettingsEffectVibrance& Vibrance() { return m_vibrance; }
    const SettingsEffectDetailsEnhance& GetDetailsEnhance() const { return m_detailsEnhance; }
    SettingsEffectDetailsEnhance& DetailsEnhance() { return m_detailsEnhance; }
    const SettingsEffectSmartBlur& GetSmartBlur() const { return m_smartBlur; }
    // Edits through this reference can move the radii away from the 100 that the constructor set.
    SettingsEffectSmartBlur& SmartBlur() { return m_smartBlur; }

    double GetColorizeHue() const { return m_colorizeHue; }
    void SetColorizeHue(double value) { m_colorizeHue = value; }
    double GetColorizeSaturation() const { return m_colorizeSaturation; }
    void SetColorizeSaturation(double value) { m_colorizeSaturation = value; }
    double GetColorizeLightness() const { return m_colorizeLightness; }
    void SetColorizeLightness(double value) { m_colorizeLightness = value; }
    double GetColorizeIntensity() const { return m_colorizeIntensity; }
    void SetColorizeIntensity(double value) { m_colorizeIntensity = value; }
    double GetTemperature() const { return m_temperature; }
    void SetTemperature(double value) { m_temperature = value; }
    double GetTemperatureIntensity() const { return m_temperatureIntensity; }
    void SetTemperatureIntensity(double value) { m_temperatureIntensity = value; }
    double GetBrightness() const { return m_brightness; }
    void SetBrightness(double value) { m_brightness = value; }
    double GetContrast() const { return m_contrast; }
    void SetContrast(double value) { m_contrast = value; }
    double GetGamma() const { return m_gamma; }
    void SetGamma(double value) { m_gamma = value; }
    // Stored as given: unlike the nested colour balance's hue, this one never wraps.
    double GetHue() const { return m_hue; }
    void SetHue(double value) { m_hue = value; }
    double GetHueIntensity() const { return m_hueIntensity; }
    void SetHueIntensity(double value) { m_hueIntensity = value; }
    double GetHighlights() const { return m_highlights; }
    void SetHighlights(double value) { m_highlights = value; }
    double GetHighlightsIntensity() const { return m_highlightsIntensity; }
    void SetHighlightsIntensity(double value) { m_highlightsIntensity = value; }
    double GetShadows() const { return m_shadows; }
    void SetShadows(double value) { m_shadows = value; }
    double GetShadowsIntensity() const { return m_shadowsIntensity; }
    void SetShadowsIntensity(double value) { m_shadowsIntensity = value; }

private:
    // Lets the field table reach these private members by name.
    friend struct PhotoCore::FieldTable<SettingsEffectAdjuster>;

    // The five nested records are constructed first, in this declaration order, before any
    // constructor body runs.
    SettingsEffectColorBalanceAuto m_colorBalanceAuto;
    SettingsEffectColorBalance m_colorBalance;
    SettingsEffectVibrance m_vibrance;
    SettingsEffectDetailsEnhance m_detailsEnhance;
    SettingsEffectSmartBlur m_smartBlur;
    // Each plain value starts at 0.0 and each intensity at 1.0.
    double m_colorizeHue = 0.0;
    double m_colorizeSaturation = 0.0;
    double m_colorizeLightness = 0.0;
    double m_colorizeIntensity = 1.0;
    double m_temperature = 0.0;
    double m_temperatureIntensity = 1.0;
    double m_brightness = 0.0;
    double m_contrast = 0.0;
    double m_gamma = 0.0;
    double m_hue = 0.0;
    double m_hueIntensity = 1.0;
    double m_highlights = 0.0;
    double m_highlightsIntensity = 1.0;
    double m_shadows = 0.0;
    double m_shadowsIntensity = 1.0;
};

} // namespace Proc
