#pragma once

// The serialised form of the video-noise and radial-blur records, as the sketch nests them.

#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectBlurRadial.h"
#include "Proc/SettingsEffectNoiseVideo.h"

#include <array>

namespace PhotoCore {

// Any other name reads as Gaussian.
template <>
struct EnumNames<Proc::SettingsEffectNoiseVideo::Method>
{
    using P = Proc::SettingsEffectNoiseVideo;
    using E = P::Method;
    static constexpr std::array<EnumName<E>, 6> kTable{{
        {P::Gaussian, "Gaussian"},
        {P::MultiplicativeGaussianNoise, "MultiplicativeGaussianNoise"},
        {P::Uniform, "Uniform"},
        {P::Impulse, "Impulse"},
        {P::Laplacian, "Laplacian"},
        {P::Poisson, "Poisson"},
    }};
    static constexpr E kFallback = P::Gaussian;
};

// The record has no default constructor; its reference is built from 0 and Gaussian,
// whatever record it is compared with (the sketch's own starts at 100).
template <>
struct DefaultRecordTraits<Proc::SettingsEffectNoiseVideo>
{
    static constexpr bool kHas = true;
    static const Proc::SettingsEffectNoiseVideo& Get()
    {
        static const Proc::SettingsEffectNoiseVideo record(0, Proc::SettingsEffectNoiseVideo::Gaussian);
        return record;
    }
};

template <>
struct FieldTable<Proc::SettingsEffectNoiseVideo>
{
    using R = Proc::SettingsEffectNoiseVideo;
    static constexpr auto kEntries = std::make_tuple(MakeAccessor<R>("method", &R::SetMethod, &R::GetMethod),
                                                     MakeAccessor<R>("seed", &R::SetSeed, &R::GetSeed),
                                                     MakeAccessor<R>("strength", &R::SetStrength, &R::GetStrength));
};

// Any other name reads as Radial.
template <>
struct EnumNames<Proc::SettingsEffectBlurRadial::Mode>
{
    using P = Proc::SettingsEffectBlurRadial;
    using E = P::Mode;
    static constexpr std::array<EnumName<E>, 3> kTable{{
        {P::Radial, "Radial"},
        {P::Linear, "Linear"},
        {P::Custom, "Custom"},
    }};
    static constexpr E kFallback = P::Radial;
};

// A trace point: a zero coordinate is left out, an absent one reads as 0.
template <>
struct FieldTable<Proc::SettingsEffectBlurRadial::Point>
{
    using R = Proc::SettingsEffectBlurRadial::Point;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(R, m_x), KALEON_FIELD(R, m_y));
};

// A trace that is not a list leaves the trace as it was.
template <>
struct FieldTable<Proc::SettingsEffectBlurRadial>
{
    using R = Proc::SettingsEffectBlurRadial;
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("mode", &R::SetMode, &R::GetMode), MakeAccessor<R>("x", &R::SetX, &R::GetX),
        MakeAccessor<R>("y", &R::SetY, &R::GetY), MakeAccessor<R>("strength", &R::SetStrength, &R::GetStrength),
        MakeAccessor<R>("angle", &R::SetAngle, &R::GetAngle), MakeAccessor<R>("trace", &R::SetTrace, &R::GetTrace));
};

} // namespace PhotoCore
