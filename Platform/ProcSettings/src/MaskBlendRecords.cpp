/*
 * Defines identifiers and destructors for the alpha extractor, colour blender and image blender
 * settings. It also turns the colour blender's intensity into an integer alpha, scaling by 255 and
 * rounding, with a clamp for values an int cannot hold.
 */
#include "Proc/SettingsEffectAlphaExtractor.h"
#include "Proc/SettingsEffectImageBlender.h"

#include <cmath>

namespace Proc {

const std::string SettingsEffectAlphaExtractor::CLASS_ID = "Proc::SettingsEffectAlphaExtractor";

SettingsEffectAlphaExtractor::~SettingsEffectAlphaExtractor() = default;

const std::string SettingsEffectColorBlender::CLASS_ID = "Proc::SettingsEffectColorBlender";

SettingsEffectColorBlender::~SettingsEffectColorBlender() = default;

// For example, an intensity of 0.5 scales to 127.5, and lround rounds halves away from zero,
// giving 128; an intensity of 1.0 gives 255.
std::int32_t SettingsEffectColorBlender::GetAlpha() const
{
    // Clamped first: rounding a float beyond the int range is undefined.
    const float scaled = m_intensity * 255.0f;
    // NaN fails every comparison, so it enters here and, because it is not below zero either,
    // yields 0. Finite values at or below -2^31 yield INT32_MIN.
    if (!(scaled > -2147483648.0f))
        return scaled < 0 ? INT32_MIN : 0;
    // 2147483648.0f is exactly 2^31, the first value above INT32_MAX.
    if (scaled >= 2147483648.0f)
        return INT32_MAX;
    return static_cast<std::int32_t>(std::lround(scaled));
}

const std::string SettingsEffectImageBlender::CLASS_ID = "Proc::SettingsEffectImageBlender";

SettingsEffectImageBlender::~SettingsEffectImageBlender() = default;

} // namespace Proc
