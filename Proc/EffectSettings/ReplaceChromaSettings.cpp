/*
 * Builds the chroma replacement wrapper from its record through the one-input reflection base;
 * copying, assignment and destruction are the defaults.
 */
#include "ReplaceChromaSettings.h"

namespace PhotoCore {

ReplaceChromaSettings::ReplaceChromaSettings(const Proc::SettingsEffectReplaceChroma& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

ReplaceChromaSettings::ReplaceChromaSettings(const ReplaceChromaSettings& other) = default;
ReplaceChromaSettings& ReplaceChromaSettings::operator=(const ReplaceChromaSettings& other) = default;
ReplaceChromaSettings::~ReplaceChromaSettings() = default;

} // namespace PhotoCore
