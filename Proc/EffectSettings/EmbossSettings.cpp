/*
 * Defines the emboss effect's constructor, which stores the record in the one-input reflection
 * base, along with its defaulted copy operations and destructor.
 */
#include "EmbossSettings.h"

namespace PhotoCore {

EmbossSettings::EmbossSettings(const Proc::SettingsEffectEmboss& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

EmbossSettings::EmbossSettings(const EmbossSettings& other) = default;
EmbossSettings& EmbossSettings::operator=(const EmbossSettings& other) = default;
EmbossSettings::~EmbossSettings() = default;

} // namespace PhotoCore
