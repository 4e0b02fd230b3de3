/*
 * Sets out how pop-art settings are named and saved, then declares their effect object. EnumNames
 * gives the disproportion policy its two names, FieldTable lists ten saved entries, and
 * PopArtSettings wraps the record as a one-input reflection.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectPopArt.h"

#include <array>

namespace PhotoCore {

// Any other name reads as Shrink.
template <>
struct EnumNames<Proc::SettingsEffectPopArt::DisproportionPolicy>
{
    using E = Proc::SettingsEffectPopArt::DisproportionPolicy;
    static constexpr std::array<EnumName<E>, 2> kTable{{
        {Proc::SettingsEffectPopArt::Shrink, "Shrink"},
        {Proc::SettingsEffectPopArt::Expand, "Expand"},
    }};
    // Shrink is both a listed name and the fallback, so an unknown policy name loads the same as
    // "Shrink".
    static constexpr E kFallback = Proc::SettingsEffectPopArt::Shrink;
};

template <>
struct FieldTable<Proc::SettingsEffectPopArt>
{
    using R = Proc::SettingsEffectPopArt;
    // Eight entries go through the record's setters and getters. m_invertScale and
    // m_disproportionPolicy are read into the members directly, so no setter logic runs for those
    // two. The key strings are what the saved tree holds.
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("saturation", &R::SetSaturation, &R::GetSaturation),
        MakeAccessor<R>("hue", &R::SetHue, &R::GetHue), MakeAccessor<R>("offset", &R::SetOffset, &R::GetOffset),
        MakeAccessor<R>("scale", &R::SetScale, &R::GetScale), MakeAccessor<R>("levels", &R::SetLevels, &R::GetLevels),
        MakeAccessor<R>("amountVertical", &R::SetAmountVertical, &R::GetAmountVertical),
        MakeAccessor<R>("amountHorizontal", &R::SetAmountHorizontal, &R::GetAmountHorizontal),
        KALEON_FIELD(R, m_invertScale), MakeAccessor<R>("intensity", &R::SetIntensity, &R::GetIntensity),
        KALEON_FIELD(R, m_disproportionPolicy));
};

// The pop art.
class EFFECT_SETTINGS_EXPORT PopArtSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectPopArt, PopArtSettings>
{
public:
    // Defaults to a default-constructed record.
    explicit PopArtSettings(const Proc::SettingsEffectPopArt& settings = Proc::SettingsEffectPopArt());
    PopArtSettings(const PopArtSettings& other);
    PopArtSettings& operator=(const PopArtSettings& other);
    ~PopArtSettings() override;
};

} // namespace PhotoCore
