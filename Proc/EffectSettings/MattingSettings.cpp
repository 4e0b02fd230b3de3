/*
 * Out-of-line members of the matting settings: the constructor forwards the record to the
 * one-input base, and the rest are defaulted.
 */
#include "MattingSettings.h"

namespace PhotoCore {

MattingSettings::MattingSettings(const Proc::SettingsEffectMatting& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

MattingSettings::MattingSettings(const MattingSettings& other) = default;
MattingSettings& MattingSettings::operator=(const MattingSettings& other) = default;
MattingSettings::~MattingSettings() = default;

} // namespace PhotoCore
