/*
 * Gives the rotation's output size modes their saved names and lists the record's saved members:
 * mode, angle, width, height, bilinear flag and colour. The wrapper class adds only its
 * constructors; saving and loading go through these tables.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectRotate.h"

#include <array>

namespace PhotoCore {

// Any other name reads as enOutputSizeOriginal.
template <>
struct EnumNames<Proc::SettingsEffectRotate::OutputSizeMode>
{
    using P = Proc::SettingsEffectRotate;
    using E = P::OutputSizeMode;
    // The saved names match the enumerator names exactly, prefix included.
    static constexpr std::array<EnumName<E>, 4> kTable{{
        {P::enOutputSizeOriginal, "enOutputSizeOriginal"},
        {P::enOutputSizeCustom, "enOutputSizeCustom"},
        {P::enOutputSizeCrop, "enOutputSizeCrop"},
        {P::enOutputSizePad, "enOutputSizePad"},
    }};
    // An unknown name, for example "enOutputSizeFit", loads as the original size.
    static constexpr E kFallback = P::enOutputSizeOriginal;
};

// The keys are not in member order: a failed read leaves the keys before it read.
template <>
struct FieldTable<Proc::SettingsEffectRotate>
{
    using R = Proc::SettingsEffectRotate;
    // This order is the read order, so the mode is loaded before the angle and the size values
    // that follow it.
    static constexpr auto kEntries =
        std::make_tuple(KALEON_FIELD(R, m_outputSizeMode), KALEON_FIELD(R, m_angle), KALEON_FIELD(R, m_width),
                        KALEON_FIELD(R, m_height), KALEON_FIELD(R, m_isBilinear), KALEON_FIELD(R, m_color));
};

// The free rotation.
class EFFECT_SETTINGS_EXPORT RotateSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectRotate, RotateSettings>
{
public:
    explicit RotateSettings(const Proc::SettingsEffectRotate& settings = Proc::SettingsEffectRotate());
    RotateSettings(const RotateSettings& other);
    RotateSettings& operator=(const RotateSettings& other);
    ~RotateSettings() override;
};

} // namespace PhotoCore
