/*
 * Out-of-line members of the grayscale settings: the constructor passes the record to the
 * one-input reflection base, and copying and destruction are defaulted.
 */
#include "GrayscaleSettings.h"

namespace PhotoCore {

GrayscaleSettings::GrayscaleSettings(const Proc::SettingsEffectGrayscale& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

GrayscaleSettings::GrayscaleSettings(const GrayscaleSettings& other) = default;
GrayscaleSettings& GrayscaleSettings::operator=(const GrayscaleSettings& other) = default;
GrayscaleSettings::~GrayscaleSettings() = default;

} // namespace PhotoCore
