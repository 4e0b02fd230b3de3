#pragma once

#include "ColourToneFields.h"
#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectImageBlender.h"

#include <array>
#include <cstdint>

namespace PhotoCore {

// Only these two modes have names; any other is written as "" and an unknown name reads as Default.
template <>
struct EnumNames<Proc::SettingsEffectColorBlender::BlendingMode>
{
    using B = Proc::SettingsEffectColorBlender;
    static constexpr std::array<EnumName<B::BlendingMode>, 2> kTable{{
        {B::Default, "Default"},
        {B::KeepDstAlpha, "KeepDstAlpha"},
    }};
    static constexpr B::BlendingMode kFallback = B::Default;
};

namespace detail {

inline std::int32_t BlendAlpha(const Proc::SettingsEffectImageBlender& record)
{
    return record.GetAlpha();
}

// The intensity is kept as a fraction; the tree holds it on the 0-255 scale.
inline void SetBlendAlpha(Proc::SettingsEffectImageBlender& record, std::int32_t alpha)
{
    record.SetIntensity(static_cast<float>(alpha) / 255.0f);
}

} // namespace detail

template <>
struct FieldTable<Proc::SettingsEffectImageBlender>
{
    using R = Proc::SettingsEffectImageBlender;
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("positionX", &R::SetPositionX, &R::GetPositionX),
        MakeAccessor<R>("positionY", &R::SetPositionY, &R::GetPositionY),
        MakeCustomOf<R, FunctionAccessor<R, std::int32_t, &detail::BlendAlpha, &detail::SetBlendAlpha>>("alpha"),
        MakeAccessor<R>("blendingMode", &R::SetBlendingMode, &R::GetBlendingMode));
};

// The blend of two images. Note: not registered in the effect factory. A new object blends
// with "KeepDstAlpha" whatever its record says, while defaults are measured against the
// record's own default, so a new object saves its mode.
class EFFECT_SETTINGS_EXPORT BlendSettings
    : public EffectSettingsTwoInputReflection<Proc::SettingsEffectImageBlender, BlendSettings>
{
public:
    explicit BlendSettings(const Proc::SettingsEffectImageBlender& settings = Proc::SettingsEffectImageBlender());
    BlendSettings(const BlendSettings& other);
    BlendSettings(BlendSettings&& other);
    BlendSettings& operator=(const BlendSettings& other);
    BlendSettings& operator=(BlendSettings&& other);
    ~BlendSettings() override;
};

} // namespace PhotoCore
