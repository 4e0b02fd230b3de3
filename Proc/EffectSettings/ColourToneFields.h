#pragma once

// The serialised form of the records that the adjuster nests and that have effect classes of
// their own (automatic and manual colour balance, vibrance, details enhancement, smart blur),
// and the adjuster's own table. Both uses read and write these records through the same
// tables and default records (DefaultRecord<R>), so a nested map and the class's own tree
// always agree.

#include "EffectSettingsGlobal.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectColorBalance.h"
#include "Proc/SettingsEffectSmartBlur.h"
#include "SettingsEffectAdjuster.h"
#include "SettingsEffectColorBalanceAuto.h"
#include "SettingsEffectDetailsEnhance.h"
#include "SettingsEffectVibrance.h"

#include <string_view>

namespace PhotoCore {

// An accessor entry whose getter and setter are plain functions over the record, for records
// that offer no member accessor of the right shape. Reads as any accessor entry: a failed
// conversion hands the kind's zero to the setter before the error leaves.
template <class R, class V, V (*Get)(const R&), void (*Set)(R&, V), class C = Codec<V>>
struct FunctionAccessor
{
    static void Read(R& record, const PropertyTree::Map& map, std::string_view key, const ReadOptions& options)
    {
        if (const PropertyTree* node = map.lookup(key)) {
            V value{};
            try {
                C::Read(*node, value, options);
            } catch (...) {
                Set(record, V{});
                throw;
            }
            Set(record, value);
            return;
        }
        if (options.reset)
            Set(record, Get(DefaultRecord<R>()));
    }
    static void Write(const R& record, PropertyTree::Map& map, std::string_view key, const WriteOptions& options)
    {
        const V value = Get(record);
        if (options.skipDefaults && C::Equal(value, Get(DefaultRecord<R>())))
            return;
        C::Write(map[key], value, options);
    }
};

template <>
struct FieldTable<Proc::SettingsEffectColorBalanceAuto>
{
    using R = Proc::SettingsEffectColorBalanceAuto;
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_whiteBalance), KALEON_FIELD(R, m_lightBalance), KALEON_FIELD(R, m_exposure));
};

// Every value goes through the record's setter, the reset included, so a read hue always wraps.
template <>
struct FieldTable<Proc::SettingsEffectColorBalance>
{
    using R = Proc::SettingsEffectColorBalance;
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("brightness", &R::SetBrightness, &R::GetBrightness),
        MakeAccessor<R>("contrast", &R::SetContrast, &R::GetContrast),
        MakeAccessor<R>("saturation", &R::SetSaturation, &R::GetSaturation),
        MakeAccessor<R>("hue", &R::SetHue, &R::GetHue), MakeAccessor<R>("gamma", &R::SetGamma, &R::GetGamma),
        MakeAccessor<R>("gammaRed", &R::SetGammaRed, &R::GetGammaRed),
        MakeAccessor<R>("gammaGreen", &R::SetGammaGreen, &R::GetGammaGreen),
        MakeAccessor<R>("gammaBlue", &R::SetGammaBlue, &R::GetGammaBlue),
        MakeAccessor<R>("gammaWeight", &R::SetGammaWeight, &R::GetGammaWeight));
};

template <>
struct FieldTable<Proc::SettingsEffectVibrance>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::SettingsEffectVibrance, m_strength));
};

template <>
struct FieldTable<Proc::SettingsEffectDetailsEnhance>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(Proc::SettingsEffectDetailsEnhance, m_strength));
};

template <>
struct FieldTable<Proc::SettingsEffectSmartBlur>
{
    using R = Proc::SettingsEffectSmartBlur;
    static constexpr auto kEntries = std::make_tuple(
        MakeAccessor<R>("lumaRadius", &R::SetLumaRadius, &R::GetLumaRadius),
        MakeAccessor<R>("lumaBlur", &R::SetLumaBlur, &R::GetLumaBlur),
        MakeAccessor<R>("lumaSharpen", &R::SetLumaSharpen, &R::GetLumaSharpen),
        MakeAccessor<R>("lumaThreshold", &R::SetLumaThreshold, &R::GetLumaThreshold),
        MakeAccessor<R>("chromaRadius", &R::SetChromaRadius, &R::GetChromaRadius),
        MakeAccessor<R>("chromaBlur", &R::SetChromaBlur, &R::GetChromaBlur),
        MakeAccessor<R>("chromaSharpen", &R::SetChromaSharpen, &R::GetChromaSharpen),
        MakeAccessor<R>("chromaThreshold", &R::SetChromaThreshold, &R::GetChromaThreshold));
};

// A nested record is skipped, or restored when its key is absent, against the adjuster's
// default; the keys inside a nested map against the nested type's own default.
template <>
struct FieldTable<Proc::SettingsEffectAdjuster>
{
    using R = Proc::SettingsEffectAdjuster;
    static constexpr auto kEntries = std::make_tuple(
        KALEON_FIELD(R, m_colorBalanceAuto), KALEON_FIELD(R, m_colorBalance), KALEON_FIELD(R, m_vibrance),
        KALEON_FIELD(R, m_detailsEnhance), KALEON_FIELD(R, m_smartBlur), KALEON_FIELD(R, m_colorizeHue),
        KALEON_FIELD(R, m_colorizeSaturation), KALEON_FIELD(R, m_colorizeLightness),
        KALEON_FIELD(R, m_colorizeIntensity), KALEON_FIELD(R, m_temperature), KALEON_FIELD(R, m_temperatureIntensity),
        KALEON_FIELD(R, m_brightness), KALEON_FIELD(R, m_contrast), KALEON_FIELD(R, m_gamma), KALEON_FIELD(R, m_hue),
        KALEON_FIELD(R, m_hueIntensity), KALEON_FIELD(R, m_highlights), KALEON_FIELD(R, m_highlightsIntensity),
        KALEON_FIELD(R, m_shadows), KALEON_FIELD(R, m_shadowsIntensity));
};

} // namespace PhotoCore
