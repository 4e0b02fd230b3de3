#pragma once

// The serialised form of the radial-blur and video-noise records, shared by their own effect
// classes and by every record that nests one (the sketch): the same tables, name tables and
// default records, so a nested map and the class's own tree always agree.

#include "EffectSettingsGlobal.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectBlurRadial.h"
#include "Proc/SettingsEffectNoiseVideo.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace PhotoCore {

// ---------------------------------------------------------------------------------------
// Fields of an outside record reached through its getter and setter

template <class R, auto Get>
using GetterValue = std::decay_t<decltype((std::declval<const R&>().*Get)())>;

// An outside record's member read as a field, not as an accessor: when a conversion fails
// the setter gets what the kind left in the value (the old number, or the list elements read
// so far), never the kind's zero.
template <class R, auto Get, auto Set, class C = Codec<GetterValue<R, Get>>>
struct FieldThroughAccessor
{
    using V = GetterValue<R, Get>;

    static void Read(R& record, const PropertyTree::Map& map, std::string_view key, const ReadOptions& options)
    {
        if (const PropertyTree* node = map.lookup(key)) {
            V value = (record.*Get)();
            try {
                C::Read(*node, value, options);
            } catch (...) {
                (record.*Set)(std::move(value));
                throw;
            }
            (record.*Set)(std::move(value));
            return;
        }
        if (options.reset)
            (record.*Set)((DefaultRecord<R>().*Get)());
    }
    static void Write(const R& record, PropertyTree::Map& map, std::string_view key, const WriteOptions& options)
    {
        const V& value = (record.*Get)();
        if (options.skipDefaults && C::Equal(value, (DefaultRecord<R>().*Get)()))
            return;
        C::Write(map[key], value, options);
    }
};

#define KALEON_FIELD_THROUGH(R, key, Get, Set) \
    ::PhotoCore::MakeCustomOf<R, ::PhotoCore::FieldThroughAccessor<R, &R::Get, &R::Set>>(key)
#define KALEON_FIELD_THROUGH_AS(R, key, Get, Set, C) \
    ::PhotoCore::MakeCustomOf<R, ::PhotoCore::FieldThroughAccessor<R, &R::Get, &R::Set, C>>(key)

// ---------------------------------------------------------------------------------------
// Radial blur

// A name not in the table reads as Radial.
template <>
struct EnumNames<Proc::SettingsEffectBlurRadial::Mode>
{
    using E = Proc::SettingsEffectBlurRadial::Mode;
    static constexpr std::array<EnumName<E>, 3> kTable{{
        {Proc::SettingsEffectBlurRadial::Radial, "Radial"},
        {Proc::SettingsEffectBlurRadial::Linear, "Linear"},
        {Proc::SettingsEffectBlurRadial::Custom, "Custom"},
    }};
    static constexpr E kFallback = Proc::SettingsEffectBlurRadial::Radial;
};

// A trace point is a map of "x" and "y"; a zero coordinate is left out when defaults are skipped.
template <>
struct FieldTable<Proc::SettingsEffectBlurRadial::Point>
{
    using P = Proc::SettingsEffectBlurRadial::Point;
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(P, m_x), KALEON_FIELD(P, m_y));
};

// The trace as a list of point maps; room for every point is made before the first is read.
struct BlurRadialTraceCodec
    : SequenceCodec<std::vector<Proc::SettingsEffectBlurRadial::Point>, Codec<Proc::SettingsEffectBlurRadial::Point>>
{
    static void Read(const PropertyTree& node, std::vector<Proc::SettingsEffectBlurRadial::Point>& value,
                     const ReadOptions& options)
    {
        if (node.isList())
            value.reserve(node.getList().size());
        SequenceCodec::Read(node, value, options);
    }
};

template <>
struct FieldTable<Proc::SettingsEffectBlurRadial>
{
    using R = Proc::SettingsEffectBlurRadial;
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD_THROUGH(R, "mode", GetMode, SetMode), KALEON_FIELD_THROUGH(R, "x", GetX, SetX),
        KALEON_FIELD_THROUGH(R, "y", GetY, SetY), KALEON_FIELD_THROUGH(R, "strength", GetStrength, SetStrength),
        KALEON_FIELD_THROUGH(R, "angle", GetAngle, SetAngle),
        KALEON_FIELD_THROUGH_AS(R, "trace", GetTrace, SetTrace, BlurRadialTraceCodec));
};

// One property of a radial-blur record each, for a record that keeps its keys in a map of its
// own. An absent key under reset takes the default-constructed radial record's value.
EFFECT_SETTINGS_EXPORT void ReadBlurRadialMode(const ReadOptions& options, const PropertyTree::Map& map,
                                               Proc::SettingsEffectBlurRadial& record);
// key: "x", "y", "strength" or "angle".
EFFECT_SETTINGS_EXPORT void ReadBlurRadialDouble(const ReadOptions& options, const PropertyTree::Map& map,
                                                 std::string_view key, Proc::SettingsEffectBlurRadial& record);
// A present "trace" that is not a list changes nothing, even under reset.
EFFECT_SETTINGS_EXPORT void ReadBlurRadialTrace(const ReadOptions& options, const PropertyTree::Map& map,
                                                Proc::SettingsEffectBlurRadial& record);
// Writes the six keys into map, keeping its other keys (the map is never emptied here).
EFFECT_SETTINGS_EXPORT void WriteBlurRadialFields(const Proc::SettingsEffectBlurRadial& record,
                                                  PropertyTree::Map& map, const WriteOptions& options);

// ---------------------------------------------------------------------------------------
// Video noise

// A name not in the table reads as Gaussian.
template <>
struct EnumNames<Proc::SettingsEffectNoiseVideo::Method>
{
    using N = Proc::SettingsEffectNoiseVideo;
    using E = N::Method;
    static constexpr std::array<EnumName<E>, 6> kTable{{
        {N::Gaussian, "Gaussian"},
        {N::MultiplicativeGaussianNoise, "MultiplicativeGaussianNoise"},
        {N::Uniform, "Uniform"},
        {N::Impulse, "Impulse"},
        {N::Laplacian, "Laplacian"},
        {N::Poisson, "Poisson"},
    }};
    static constexpr E kFallback = N::Gaussian;
};

// The record has no default constructor; the reference record is strength 0, Gaussian, for
// every noise record read or written, whatever defaults its owner starts it from.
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

// The reference noise record: strength 0, method Gaussian.
EFFECT_SETTINGS_EXPORT const Proc::SettingsEffectNoiseVideo& DefaultNoiseVideo();

// key: "seed" or "strength". A failed conversion stores 0 before the error leaves.
EFFECT_SETTINGS_EXPORT void ReadNoiseVideoInt(const ReadOptions& options, const PropertyTree::Map& map,
                                              std::string_view key, Proc::SettingsEffectNoiseVideo& record);
// Left out under skipDefaults when equal to DefaultNoiseVideo's value.
EFFECT_SETTINGS_EXPORT void WriteNoiseVideoInt(const WriteOptions& options,
                                               const Proc::SettingsEffectNoiseVideo& record, std::string_view key,
                                               PropertyTree::Map& map);
// "method" by name; a text that names no method, or a tree that is not a scalar, is Gaussian.
EFFECT_SETTINGS_EXPORT void ReadNoiseVideoMethod(const ReadOptions& options, const PropertyTree::Map& map,
                                                 Proc::SettingsEffectNoiseVideo& record);
// Makes tree the method's name ("" for a value without one), whatever the options: the
// caller decides beforehand whether a default method is written.
EFFECT_SETTINGS_EXPORT void WriteNoiseVideoMethod(const WriteOptions& options,
                                                  Proc::SettingsEffectNoiseVideo::Method method, PropertyTree& tree);

// The first integer of a record: for the noise record, its method.
EFFECT_SETTINGS_EXPORT std::int32_t GetFirstIntField(const Proc::SettingsEffectNoiseVideo& record);

} // namespace PhotoCore
