#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectCrop.h"

namespace PhotoCore {

template <>
struct FieldTable<Proc::SettingsEffectCrop>
{
    using R = Proc::SettingsEffectCrop;
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("x", &R::SetX, &R::GetX), MakeAccessor<R>("y", &R::SetY, &R::GetY),
        MakeAccessor<R>("width", &R::SetWidth, &R::GetWidth), MakeAccessor<R>("height", &R::SetHeight, &R::GetHeight));
};

// The crop. Two successive crops combine into one.
class EFFECT_SETTINGS_EXPORT CropSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectCrop, CropSettings>
{
public:
    explicit CropSettings(const Proc::SettingsEffectCrop& settings = Proc::SettingsEffectCrop());
    CropSettings(const CropSettings& other);
    CropSettings& operator=(const CropSettings& other);
    ~CropSettings() override;

private:
    bool IsAdditive() const override;
    // The other rectangle lies within this one: its position is added (wrapping at 2^32),
    // its size replaces this one's.
    void Add(const CropSettings& other) override;
};

} // namespace PhotoCore
