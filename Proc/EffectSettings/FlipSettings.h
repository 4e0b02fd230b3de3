#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectFlip.h"

namespace PhotoCore {

// Also the form of the flip nested in the texture.
template <>
struct FieldTable<Proc::SettingsEffectFlip>
{
    using R = Proc::SettingsEffectFlip;
    static constexpr auto kEntries =
        std::make_tuple(MakeAccessor<R>("horizontal", &R::SetHorizontal, &R::GetHorizontal),
                        MakeAccessor<R>("vertical", &R::SetVertical, &R::GetVertical));
};

// The mirroring. Two successive flips combine into one; mirroring twice about an axis cancels.
class EFFECT_SETTINGS_EXPORT FlipSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectFlip, FlipSettings>
{
public:
    explicit FlipSettings(const Proc::SettingsEffectFlip& settings = Proc::SettingsEffectFlip());
    FlipSettings(const FlipSettings& other);
    FlipSettings& operator=(const FlipSettings& other);
    ~FlipSettings() override;

private:
    bool IsAdditive() const override;
    void Add(const FlipSettings& other) override;
};

} // namespace PhotoCore
