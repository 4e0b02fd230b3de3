/*
 * Declares the colorize settings and the field table through which the reflection base reaches
 * each of the record's seven values by name.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectGIMPColorize.h"

namespace PhotoCore {

// Each entry binds one name to the record's own setter and getter, so values pass through the
// record's accessors rather than touching its data directly.
template <>
struct FieldTable<Proc::SettingsEffectGIMPColorize>
{
    using R = Proc::SettingsEffectGIMPColorize;
    // Red, green and blue share a source line but are three separate entries; the strings are the
    // lookup keys and must match what callers ask for.
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("hue", &R::SetHue, &R::GetHue),
        MakeAccessor<R>("saturation", &R::SetSaturation, &R::GetSaturation),
        MakeAccessor<R>("lightness", &R::SetLightness, &R::GetLightness),
        MakeAccessor<R>("red", &R::SetRed, &R::GetRed), MakeAccessor<R>("green", &R::SetGreen, &R::GetGreen),
        MakeAccessor<R>("blue", &R::SetBlue, &R::GetBlue),
        MakeAccessor<R>("intensity", &R::SetIntensity, &R::GetIntensity));
};

// Colorize: hue, saturation, lightness, red, green, blue and an intensity.
class EFFECT_SETTINGS_EXPORT GIMPColorizeSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectGIMPColorize, GIMPColorizeSettings>
{
public:
    // The default argument is a default-constructed record, so a bare construction takes that
    // record's initial values.
    explicit GIMPColorizeSettings(
        const Proc::SettingsEffectGIMPColorize& settings = Proc::SettingsEffectGIMPColorize());
    GIMPColorizeSettings(const GIMPColorizeSettings& other);
    GIMPColorizeSettings& operator=(const GIMPColorizeSettings& other);
    ~GIMPColorizeSettings() override;
};

} // namespace PhotoCore
