/*
 * Declares colour mix burn settings with a one-field table, so the strength value is the only
 * field read or written by name.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectColorMixBurn.h"

namespace PhotoCore {

template <>
struct FieldTable<Proc::SettingsEffectColorMixBurn>
{
    using R = Proc::SettingsEffectColorMixBurn;
    // A single entry under the key "strength", tied to the record's setter and getter.
    static constexpr auto kEntries = std::make_tuple(MakeAccessor<R>("strength", &R::SetStrength, &R::GetStrength));
};

// The colour mix burn.
class EFFECT_SETTINGS_EXPORT ColorMixBurnSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectColorMixBurn, ColorMixBurnSettings>
{
public:
    // Omitting the argument wraps a default record.
    explicit ColorMixBurnSettings(
        const Proc::SettingsEffectColorMixBurn& settings = Proc::SettingsEffectColorMixBurn());
    ColorMixBurnSettings(const ColorMixBurnSettings& other);
    ColorMixBurnSettings& operator=(const ColorMixBurnSettings& other);
    ~ColorMixBurnSettings() override;
};

} // namespace PhotoCore
