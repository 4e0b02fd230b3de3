/*
 * Gives the retro colour styles the names they are saved under and lists the record's two saved
 * keys, both set and read through the record's accessors. The wrapper class adds only its
 * constructors and uses these tables for saving and loading.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectRetroColors.h"

#include <array>

namespace PhotoCore {

// The names keep their "en" prefix; any other name reads as enRetro.
template <>
struct EnumNames<Proc::SettingsEffectRetroColors::Type>
{
    using P = Proc::SettingsEffectRetroColors;
    using E = P::Type;
    // Each style is saved under its own enumerator name, prefix included.
    static constexpr std::array<EnumName<E>, 4> kTable{{
        {P::enRetro, "enRetro"},
        {P::en70s, "en70s"},
        {P::enGrayscale, "enGrayscale"},
        {P::enSepia, "enSepia"},
    }};
    // An unknown name, for example "enNoir", loads as enRetro and raises no error.
    static constexpr E kFallback = P::enRetro;
};

template <>
struct FieldTable<Proc::SettingsEffectRetroColors>
{
    using R = Proc::SettingsEffectRetroColors;
    // The type is read and written before the intensity, so a load sets the style first and the
    // intensity after it.
    static constexpr auto kEntries = std::make_tuple(MakeAccessor<R>("type", &R::SetType, &R::GetType),
                                                     MakeAccessor<R>("intensity", &R::SetIntensity, &R::GetIntensity));
};

// Retro colours: a style saved by name and an intensity.
class EFFECT_SETTINGS_EXPORT RetroColorsSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectRetroColors, RetroColorsSettings>
{
public:
    explicit RetroColorsSettings(const Proc::SettingsEffectRetroColors& settings = Proc::SettingsEffectRetroColors());
    RetroColorsSettings(const RetroColorsSettings& other);
    RetroColorsSettings& operator=(const RetroColorsSettings& other);
    ~RetroColorsSettings() override;
};

} // namespace PhotoCore
