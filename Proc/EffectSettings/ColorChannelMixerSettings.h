/*
 * Exposes the sixteen double coefficients of the channel mixer as named fields. Two templates turn
 * a pointer to member into a getter and a setter, and a macro that is undefined afterwards builds
 * one table entry per coefficient. The settings class only forwards a record to the one-input
 * base.
 */
#pragma once

#include "ColourToneFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectColorChannelMixer.h"

namespace PhotoCore {

namespace detail {

// Instantiated once per coefficient; Member is fixed at compile time, so each instance reads
// exactly one field.
template <double Proc::SettingsEffectColorChannelMixer::*Member>
double MixerCoefficient(const Proc::SettingsEffectColorChannelMixer& record)
{
    return record.*Member;
}

// Writes the value straight into the member, with no range check.
template <double Proc::SettingsEffectColorChannelMixer::*Member>
void SetMixerCoefficient(Proc::SettingsEffectColorChannelMixer& record, double value)
{
    record.*Member = value;
}

} // namespace detail

// One accessor per coefficient, its key the member's name without "m_".
#define KALEON_MIXER_COEFFICIENT(name)                                                                 \
    MakeCustomOf<R, FunctionAccessor<R, double, &detail::MixerCoefficient<&R::m_##name>,              \
                                     &detail::SetMixerCoefficient<&R::m_##name>>>(#name)

// Entries run by row, R row first: RR, RG, RB, RA, then the G, B and A rows, sixteen in all.
template <>
struct FieldTable<Proc::SettingsEffectColorChannelMixer>
{
    using R = Proc::SettingsEffectColorChannelMixer;
    // For example, KALEON_MIXER_COEFFICIENT(GB) reads and writes m_GB under the key "GB".
    static constexpr auto kEntries = std::make_tuple(
        KALEON_MIXER_COEFFICIENT(RR), KALEON_MIXER_COEFFICIENT(RG),
        KALEON_MIXER_COEFFICIENT(RB), KALEON_MIXER_COEFFICIENT(RA),
        KALEON_MIXER_COEFFICIENT(GR), KALEON_MIXER_COEFFICIENT(GG),
        KALEON_MIXER_COEFFICIENT(GB), KALEON_MIXER_COEFFICIENT(GA),
        KALEON_MIXER_COEFFICIENT(BR), KALEON_MIXER_COEFFICIENT(BG),
        KALEON_MIXER_COEFFICIENT(BB), KALEON_MIXER_COEFFICIENT(BA),
        KALEON_MIXER_COEFFICIENT(AR), KALEON_MIXER_COEFFICIENT(AG),
        KALEON_MIXER_COEFFICIENT(AB), KALEON_MIXER_COEFFICIENT(AA));
};

#undef KALEON_MIXER_COEFFICIENT

// The colour channel mixer.
class EFFECT_SETTINGS_EXPORT ColorChannelMixerSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectColorChannelMixer, ColorChannelMixerSettings>
{
public:
    // A default argument wraps a default-constructed mixer record.
    explicit ColorChannelMixerSettings(
        const Proc::SettingsEffectColorChannelMixer& settings = Proc::SettingsEffectColorChannelMixer());
    ColorChannelMixerSettings(const ColorChannelMixerSettings& other);
    ColorChannelMixerSettings& operator=(const ColorChannelMixerSettings& other);
    ~ColorChannelMixerSettings() override;
};

} // namespace PhotoCore
