/*
 * Out-of-line definitions for the Ravararida settings: the constructor passes its record to the
 * reflection base, and copy, assignment and destructor are defaulted.
 */
#include "RavararidaSettings.h"

namespace PhotoCore {

RavararidaSettings::RavararidaSettings(const Proc::SettingsEffectRavararida& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

RavararidaSettings::RavararidaSettings(const RavararidaSettings& other) = default;
RavararidaSettings& RavararidaSettings::operator=(const RavararidaSettings& other) = default;
RavararidaSettings::~RavararidaSettings() = default;

} // namespace PhotoCore
