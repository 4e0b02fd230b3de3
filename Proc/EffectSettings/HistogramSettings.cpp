/*
 * Out-of-line members of the histogram settings: the constructor hands the record to the one-input
 * reflection base, and copying and destruction are defaulted.
 */
#include "HistogramSettings.h"

namespace PhotoCore {

HistogramSettings::HistogramSettings(const Proc::SettingsEffectHistogram& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

HistogramSettings::HistogramSettings(const HistogramSettings& other) = default;
HistogramSettings& HistogramSettings::operator=(const HistogramSettings& other) = default;
HistogramSettings::~HistogramSettings() = default;

} // namespace PhotoCore
