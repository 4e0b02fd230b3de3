/*
 * Tells the reflection templates how to handle the general blur. It supplies text names for the
 * algorithm and scale-type enums, a shared default record, and a table of ten named fields with
 * their setter and getter pairs. The settings class itself only forwards a record to the one-input
 * base.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "PixFmtNames.h"
#include "Proc/SettingsEffectBlur.h"

#include <array>

namespace PhotoCore {

// A name not in the table reads as Gaussian.
template <>
struct EnumNames<Proc::SettingsEffectBlur::Algorithm>
{
    using E = Proc::SettingsEffectBlur::Algorithm;
    // There are four entries, one per algorithm, and the size must match: missing initializers
    // would leave value-initialized entries with no usable name.
    static constexpr std::array<EnumName<E>, 4> kTable{{
        {Proc::SettingsEffectBlur::Homogeneous, "Homogeneous"},
        {Proc::SettingsEffectBlur::Gaussian, "Gaussian"},
        {Proc::SettingsEffectBlur::Median, "Median"},
        {Proc::SettingsEffectBlur::Bilateral, "Bilateral"},
    }};
    // Gaussian matches the algorithm the default record is built with.
    static constexpr E kFallback = Proc::SettingsEffectBlur::Gaussian;
};

// Maps each of the four scale types to its name.
template <>
struct EnumNames<Proc::SettingsEffectBlur::ScaleType>
{
    using E = Proc::SettingsEffectBlur::ScaleType;
    static constexpr std::array<EnumName<E>, 4> kTable{{
        {Proc::SettingsEffectBlur::Absolute, "Absolute"},
        {Proc::SettingsEffectBlur::Relative, "Relative"},
        {Proc::SettingsEffectBlur::RelativeMax, "RelativeMax"},
        {Proc::SettingsEffectBlur::RelativeMin, "RelativeMin"},
    }};
    static constexpr E kFallback = Proc::SettingsEffectBlur::Absolute;
};

// The record has no default constructor; its default blurs with the Gaussian algorithm.
template <>
struct DefaultRecordTraits<Proc::SettingsEffectBlur>
{
    // Marks that Get supplies this type's default record.
    static constexpr bool kHas = true;
    static const Proc::SettingsEffectBlur& Get()
    {
        // A function-local static, initialized once on the first call and shared by every caller
        // afterwards.
        static const Proc::SettingsEffectBlur record(Proc::SettingsEffectBlur::Gaussian);
        return record;
    }
};

// Pairs each key with the record's setter and getter.
template <>
struct FieldTable<Proc::SettingsEffectBlur>
{
    using R = Proc::SettingsEffectBlur;
    // There are ten entries; devX and devY share a line but are separate fields.
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("algorithm", &R::SetAlgorithm, &R::GetAlgorithm),
        MakeAccessor<R>("scaleType", &R::SetScaleType, &R::GetScaleType),
        MakeAccessor<R>("pixelFormat", &R::SetPixelFormat, &R::GetPixelFormat),
        MakeAccessor<R>("kernelLength", &R::SetKernelLength, &R::GetKernelLength),
        MakeAccessor<R>("iterations", &R::SetIterations, &R::GetIterations),
        MakeAccessor<R>("planesMask", &R::SetPlanesMask, &R::GetPlanesMask),
        MakeAccessor<R>("devX", &R::SetDevX, &R::GetDevX), MakeAccessor<R>("devY", &R::SetDevY, &R::GetDevY),
        MakeAccessor<R>("scaleX", &R::SetScaleX, &R::GetScaleX),
        MakeAccessor<R>("scaleY", &R::SetScaleY, &R::GetScaleY));
};

// The general blur; a default object blurs with the Gaussian algorithm.
class EFFECT_SETTINGS_EXPORT BlurSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectBlur, BlurSettings>
{
public:
    // Built the same way as the record DefaultRecordTraits returns.
    explicit BlurSettings(
        const Proc::SettingsEffectBlur& settings = Proc::SettingsEffectBlur(Proc::SettingsEffectBlur::Gaussian));
    BlurSettings(const BlurSettings& other);
    BlurSettings& operator=(const BlurSettings& other);
    ~BlurSettings() override;
};

} // namespace PhotoCore
