/*
 * Holds the settings of a colour filter as a copyable value record: a preset from a fixed
 * enumeration, an integer filter identifier and five float factors. Each field is read and written
 * through plain accessors with no range check, and records are compared by the out-of-line
 * equality, with inequality defined as its negation.
 */
#pragma once

#include "Proc/ProcSettingsExport.h"
#include "Proc/Settings.h"

#include <cstdint>
#include <string>

namespace Proc {

// Colour filter: a preset, a filter identifier and five factors.
class PROC_SETTINGS_EXPORT SettingsEffectColorFilter : public SettingsRecord<SettingsEffectColorFilter>
{
public:
    // The stored names spell "Praset".
    enum Preset : std::int32_t {
        // The enumerators count up from 0, so enPraset01 is 0, enPraset36 is 35 and
        // enPrasetMultiply, the last, is 36; inserting or reordering names changes the stored
        // integers.
        enPraset01, enPraset02, enPraset03, enPraset04, enPraset05, enPraset06, enPraset07, enPraset08,
        enPraset09, enPraset10, enPraset11, enPraset12, enPraset13, enPraset14, enPraset15, enPraset16,
        enPraset17, enPraset18, enPraset19, enPraset20, enPraset21, enPraset22, enPraset23, enPraset24,
        enPraset25, enPraset26, enPraset27, enPraset28, enPraset29, enPraset30, enPraset31, enPraset32,
        enPraset33, enPraset34, enPraset35, enPraset36, enPrasetMultiply,
    };

    static const std::string CLASS_ID;

    SettingsEffectColorFilter() = default;
    SettingsEffectColorFilter(const SettingsEffectColorFilter&) = default;
    SettingsEffectColorFilter& operator=(const SettingsEffectColorFilter&) = default;
    ~SettingsEffectColorFilter() override;

    bool operator==(const SettingsEffectColorFilter& other) const;
    // Inequality is built on operator==, so a new field only needs adding to the equality.
    bool operator!=(const SettingsEffectColorFilter& other) const { return !(*this == other); }

    // Plain loads and stores.
    Preset GetPreset() const { return m_preset; }
    void SetPreset(Preset preset) { m_preset = preset; }
    std::int32_t GetFilterId() const { return m_filterId; }
    void SetFilterId(std::int32_t id) { m_filterId = id; }
    float GetRFactor() const { return m_RFactor; }
    void SetRFactor(float factor) { m_RFactor = factor; }
    float GetGFactor() const { return m_GFactor; }
    void SetGFactor(float factor) { m_GFactor = factor; }
    float GetBFactor() const { return m_BFactor; }
    void SetBFactor(float factor) { m_BFactor = factor; }
    float GetColorFactor() const { return m_colorFactor; }
    void SetColorFactor(float factor) { m_colorFactor = factor; }
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }

private:
    // The preset and the filter identifier are stored separately, and no setter keeps them
    // consistent with each other.
    Preset m_preset = enPraset01;
    std::int32_t m_filterId = 1;
    float m_RFactor = 1.0f;
    float m_GFactor = 1.0f;
    float m_BFactor = 1.0f;
    float m_colorFactor = 0.5f;
    float m_intensity = 1.0f;
};

} // namespace Proc
