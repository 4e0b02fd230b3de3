/*
 * Describes the half-tone record for reflection and wraps it as a one-input effect whose behaviour
 * comes from its base template.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectHalfTone.h"

namespace PhotoCore {

template <>
struct FieldTable<Proc::SettingsEffectHalfTone>
{
    using R = Proc::SettingsEffectHalfTone;
    // The two colours are bound directly to data members, and the other four keys go through
    // setter and getter pairs.
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD(R, m_backgroundColor), KALEON_FIELD(R, m_dotColor),
        MakeAccessor<R>("colourSize", &R::SetColourSize, &R::GetColourSize),
        MakeAccessor<R>("dotSize", &R::SetDotSize, &R::GetDotSize),
        MakeAccessor<R>("threshold", &R::SetThreshold, &R::GetThreshold),
        MakeAccessor<R>("angle", &R::SetAngle, &R::GetAngle));
};

// The half-tone.
class EFFECT_SETTINGS_EXPORT HalfToneSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectHalfTone, HalfToneSettings>
{
public:
    // Defaults to a freshly constructed record.
    explicit HalfToneSettings(const Proc::SettingsEffectHalfTone& settings = Proc::SettingsEffectHalfTone());
    HalfToneSettings(const HalfToneSettings& other);
    HalfToneSettings& operator=(const HalfToneSettings& other);
    ~HalfToneSettings() override;
};

} // namespace PhotoCore
