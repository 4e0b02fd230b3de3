/*
 * Describes the colour filter to the reflection templates. It gives a name table for the presets,
 * with a fallback, and a seven-field table pairing keys with the record's setters and getters. The
 * settings class only forwards a record to the one-input base.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectColorFilter.h"

#include <array>

namespace PhotoCore {

// The stored names spell "Praset"; a name not in the table reads as the first preset.
template <>
struct EnumNames<Proc::SettingsEffectColorFilter::Preset>
{
    using P = Proc::SettingsEffectColorFilter;
    using E = P::Preset;
    // Thirty-six numbered presets plus Multiply make 37 entries. The array size must equal the
    // entry count: a larger size leaves value-initialized entries, and a smaller one fails to
    // compile.
    static constexpr std::array<EnumName<E>, 37> kTable{{
        {P::enPraset01, "enPraset01"},
        {P::enPraset02, "enPraset02"},
        {P::enPraset03, "enPraset03"},
        {P::enPraset04, "enPraset04"},
        {P::enPraset05, "enPraset05"},
        {P::enPraset06, "enPraset06"},
        {P::enPraset07, "enPraset07"},
        {P::enPraset08, "enPraset08"},
        {P::enPraset09, "enPraset09"},
        {P::enPraset10, "enPraset10"},
        {P::enPraset11, "enPraset11"},
        {P::enPraset12, "enPraset12"},
        {P::enPraset13, "enPraset13"},
        {P::enPraset14, "enPraset14"},
        {P::enPraset15, "enPraset15"},
        {P::enPraset16, "enPraset16"},
        {P::enPraset17, "enPraset17"},
        {P::enPraset18, "enPraset18"},
        {P::enPraset19, "enPraset19"},
        {P::enPraset20, "enPraset20"},
        {P::enPraset21, "enPraset21"},
        {P::enPraset22, "enPraset22"},
        {P::enPraset23, "enPraset23"},
        {P::enPraset24, "enPraset24"},
        {P::enPraset25, "enPraset25"},
        {P::enPraset26, "enPraset26"},
        {P::enPraset27, "enPraset27"},
        {P::enPraset28, "enPraset28"},
        {P::enPraset29, "enPraset29"},
        {P::enPraset30, "enPraset30"},
        {P::enPraset31, "enPraset31"},
        {P::enPraset32, "enPraset32"},
        {P::enPraset33, "enPraset33"},
        {P::enPraset34, "enPraset34"},
        {P::enPraset35, "enPraset35"},
        {P::enPraset36, "enPraset36"},
        {P::enPrasetMultiply, "enPrasetMultiply"},
    }};
    // Changing this alters how every unrecognised stored name is read back.
    static constexpr E kFallback = P::enPraset01;
};

// Pairs each stored key with the record's setter and getter; the keys keep the record's mixed
// capitalisation, as in "RFactor" beside "colorFactor".
template <>
struct FieldTable<Proc::SettingsEffectColorFilter>
{
    using R = Proc::SettingsEffectColorFilter;
    // There are seven fields: preset and filterId first, then the R, G and B factors, colorFactor
    // and intensity.
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("preset", &R::SetPreset, &R::GetPreset),
        MakeAccessor<R>("filterId", &R::SetFilterId, &R::GetFilterId),
        MakeAccessor<R>("RFactor", &R::SetRFactor, &R::GetRFactor),
        MakeAccessor<R>("GFactor", &R::SetGFactor, &R::GetGFactor),
        MakeAccessor<R>("BFactor", &R::SetBFactor, &R::GetBFactor),
        MakeAccessor<R>("colorFactor", &R::SetColorFactor, &R::GetColorFactor),
        MakeAccessor<R>("intensity", &R::SetIntensity, &R::GetIntensity));
};

// The colour filter.
class EFFECT_SETTINGS_EXPORT ColorFilterSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectColorFilter, ColorFilterSettings>
{
public:
    // Omitting the argument wraps a default-constructed filter record; explicit blocks implicit
    // conversion.
    explicit ColorFilterSettings(const Proc::SettingsEffectColorFilter& settings = Proc::SettingsEffectColorFilter());
    ColorFilterSettings(const ColorFilterSettings& other);
    ColorFilterSettings& operator=(const ColorFilterSettings& other);
    ~ColorFilterSettings() override;
};

} // namespace PhotoCore
