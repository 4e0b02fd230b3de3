/*
 * Describes the light-leaks record for reflection with three parts: a name table for its sixteen
 * presets, a field table holding its single preset field, and the one-input effect class that
 * wraps the record. The preset is saved and read by name through the name table. Renaming an entry
 * therefore changes which names saved trees must contain.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectLightLeaks.h"

#include <array>

namespace PhotoCore {

// Any other name, the number of a preset included, reads as the first preset.
template <>
struct EnumNames<Proc::SettingsEffectLightLeaks::Preset>
{
    using P = Proc::SettingsEffectLightLeaks;
    using E = P::Preset;
    // Sixteen entries, one per preset; each name spells its enumerator exactly.
    static constexpr std::array<EnumName<E>, 16> kTable{{
        {P::enPreset1, "enPreset1"},
        {P::enPreset2, "enPreset2"},
        {P::enPreset3, "enPreset3"},
        {P::enPreset4, "enPreset4"},
        {P::enPreset5, "enPreset5"},
        {P::enPreset6, "enPreset6"},
        {P::enPreset7, "enPreset7"},
        {P::enPreset8, "enPreset8"},
        {P::enPreset9, "enPreset9"},
        {P::enPreset10, "enPreset10"},
        {P::enPreset11, "enPreset11"},
        {P::enPreset12, "enPreset12"},
        {P::enPreset13, "enPreset13"},
        {P::enPreset14, "enPreset14"},
        {P::enPreset15, "enPreset15"},
        {P::enPreset16, "enPreset16"},
    }};
    static constexpr E kFallback = P::enPreset1;
};

template <>
struct FieldTable<Proc::SettingsEffectLightLeaks>
{
    // The preset is bound directly to the record's data member and is the only saved field.
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::SettingsEffectLightLeaks, m_preset));
};

// The light leaks.
class EFFECT_SETTINGS_EXPORT LightLeaksSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectLightLeaks, LightLeaksSettings>
{
public:
    // Defaults to a freshly constructed record.
    explicit LightLeaksSettings(const Proc::SettingsEffectLightLeaks& settings = Proc::SettingsEffectLightLeaks());
    LightLeaksSettings(const LightLeaksSettings& other);
    LightLeaksSettings& operator=(const LightLeaksSettings& other);
    ~LightLeaksSettings() override;
};

} // namespace PhotoCore
