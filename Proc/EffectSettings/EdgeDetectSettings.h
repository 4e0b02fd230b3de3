/*
 * Declares the edge detection settings and describes its record to the generic field machinery.
 * The enum table maps the mode to and from its saved text, and the field table lists the record's
 * three keys, each with its setter and getter.
 */
#pragma once

#include "EffectSettingsGlobal.h"
#include "EffectSettingsImpl.h"
#include "EnumNames.h"
#include "FieldTable.h"
#include "Proc/SettingsEffectEdgeDetect.h"

#include <array>

namespace PhotoCore {

// A name not in the table reads as None.
template <>
struct EnumNames<Proc::SettingsEffectEdgeDetect::Mode>
{
    using E = Proc::SettingsEffectEdgeDetect::Mode;
    // Each row pairs a mode value with the text saved for it.
    static constexpr std::array<EnumName<E>, 3> kTable{{
        {Proc::SettingsEffectEdgeDetect::None, "None"},
        {Proc::SettingsEffectEdgeDetect::Wires, "Wires"},
        {Proc::SettingsEffectEdgeDetect::Colormix, "Colormix"},
    }};
    static constexpr E kFallback = Proc::SettingsEffectEdgeDetect::None;
};

template <>
struct FieldTable<Proc::SettingsEffectEdgeDetect>
{
    using R = Proc::SettingsEffectEdgeDetect;
    // A tuple rather than an array, because each accessor's type carries its own value type; the
    // "mode" key's value is the Mode enum described above.
    static constexpr auto kEntries =
        std::make_tuple(MakeAccessor<R>("mode", &R::SetMode, &R::GetMode),
                        MakeAccessor<R>("lowThreshold", &R::SetLowThreshold, &R::GetLowThreshold),
                        MakeAccessor<R>("highThreshold", &R::SetHighThreshold, &R::GetHighThreshold));
};

// The edge detection.
class EFFECT_SETTINGS_EXPORT EdgeDetectSettings
    : public EffectSettingsOneInputReflection<Proc::SettingsEffectEdgeDetect, EdgeDetectSettings>
{
public:
    // Without an argument a default-built record is wrapped; explicit blocks implicit conversion
    // from a record.
    explicit EdgeDetectSettings(const Proc::SettingsEffectEdgeDetect& settings = Proc::SettingsEffectEdgeDetect());
    EdgeDetectSettings(const EdgeDetectSettings& other);
    EdgeDetectSettings& operator=(const EdgeDetectSettings& other);
    ~EdgeDetectSettings() override;
};

} // namespace PhotoCore
