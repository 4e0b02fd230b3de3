/*
 * Builds black-and-white settings by handing the record to the one-input reflection base; every
 * other special member is defaulted here.
 */
#include "BlackWhiteSettings.h"

namespace PhotoCore {

BlackWhiteSettings::BlackWhiteSettings(const Proc::SettingsEffectBlackWhite& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

BlackWhiteSettings::BlackWhiteSettings(const BlackWhiteSettings& other) = default;
BlackWhiteSettings& BlackWhiteSettings::operator=(const BlackWhiteSettings& other) = default;
BlackWhiteSettings::~BlackWhiteSettings() = default;

} // namespace PhotoCore
