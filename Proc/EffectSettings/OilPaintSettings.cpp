/*
 * Out-of-line definitions for the oil-paint settings: the constructor passes its record to the
 * reflection base, and copying, assignment and destruction are defaulted.
 */
#include "OilPaintSettings.h"

namespace PhotoCore {

OilPaintSettings::OilPaintSettings(const Proc::SettingsEffectOilPaint& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

OilPaintSettings::OilPaintSettings(const OilPaintSettings& other) = default;
OilPaintSettings& OilPaintSettings::operator=(const OilPaintSettings& other) = default;
OilPaintSettings::~OilPaintSettings() = default;

} // namespace PhotoCore
