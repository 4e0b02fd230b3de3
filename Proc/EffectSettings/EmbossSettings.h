/*
 * Declares the emboss effect over Proc::SettingsEffectEmboss, together with the field table
 * through which its values are saved, loaded and reached by name.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectEmboss.h"

namespace PhotoCore {

template <>
struct FieldTable<Proc::SettingsEffectEmboss>
{
    using R = Proc::SettingsEffectEmboss;
    // Accessor entries go through the record's getters and setters under the keys "x", "y" and
    // "colored"; a key absent on load takes the default record's value.
    static constexpr auto kEntries = std::make_tuple(MakeAccessor<R>("x", &R::SetX, &R::GetX),
                                                     MakeAccessor<R>("y", &R::SetY, &R::GetY),
                                                     MakeAccessor<R>("colored", &R::SetColored, &R::GetColored));
};

// The emboss.
class EFFECT_SETTINGS_EXPORT EmbossSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectEmboss, EmbossSettings>
{
public:
    explicit EmbossSettings(const Proc::SettingsEffectEmboss& settings = Proc::SettingsEffectEmboss());
    // No move operations are declared, so moving this class copies it.
    EmbossSettings(const EmbossSettings& other);
    EmbossSettings& operator=(const EmbossSettings& other);
    ~EmbossSettings() override;
};

} // namespace PhotoCore
