#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectTranspose.h"

#include <array>

namespace PhotoCore {

// Any other name reads as NoRotation.
template <>
struct EnumNames<Proc::SettingsEffectTranspose::Angle>
{
    using P = Proc::SettingsEffectTranspose;
    using E = P::Angle;
    static constexpr std::array<EnumName<E>, 4> kTable{{
        {P::NoRotation, "NoRotation"},
        {P::Angle_90, "Angle_90"},
        {P::Angle_180, "Angle_180"},
        {P::Angle_270, "Angle_270"},
    }};
    static constexpr E kFallback = P::NoRotation;
};

// Also the form of the transpose nested in the texture. The setter keeps the angle modulo 4.
template <>
struct FieldTable<Proc::SettingsEffectTranspose>
{
    using R = Proc::SettingsEffectTranspose;
    static constexpr auto kEntries = std::make_tuple(MakeAccessor<R>("angle", &R::SetAngle, &R::GetAngle));
};

// The rotation by quarter turns. Two successive rotations combine into one.
class EFFECT_SETTINGS_EXPORT TransposeSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectTranspose, TransposeSettings>
{
public:
    explicit TransposeSettings(const Proc::SettingsEffectTranspose& settings = Proc::SettingsEffectTranspose());
    TransposeSettings(const TransposeSettings& other);
    TransposeSettings(TransposeSettings&& other);
    TransposeSettings& operator=(const TransposeSettings& other);
    TransposeSettings& operator=(TransposeSettings&& other);
    ~TransposeSettings() override;

    bool IsAdditive() const override;
    // Turns this one further by the other's quarter turns.
    void Add(const TransposeSettings& other) override;
    using EffectSettingsOneInputReflection::Add;
};

} // namespace PhotoCore
