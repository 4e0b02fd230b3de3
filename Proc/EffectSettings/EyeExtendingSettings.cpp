/*
 * Defines the eye extending effect's constructor, which stores the record in the one-input
 * reflection base, along with its defaulted copy operations and destructor.
 */
#include "EyeExtendingSettings.h"

namespace PhotoCore {

EyeExtendingSettings::EyeExtendingSettings(const Proc::SettingsEffectEyeExtending& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

EyeExtendingSettings::EyeExtendingSettings(const EyeExtendingSettings& other) = default;
EyeExtendingSettings& EyeExtendingSettings::operator=(const EyeExtendingSettings& other) = default;
EyeExtendingSettings::~EyeExtendingSettings() = default;

} // namespace PhotoCore
