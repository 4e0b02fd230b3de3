/*
 * Out-of-line members of the guided-filter settings. The record is handed to the one-input
 * reflection base, and copy construction, copy assignment and destruction are defaulted.
 */
#include "GuidedFilterSettings.h"

namespace PhotoCore {

GuidedFilterSettings::GuidedFilterSettings(const Proc::SettingsEffectGuidedFilter& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

GuidedFilterSettings::GuidedFilterSettings(const GuidedFilterSettings& other) = default;
GuidedFilterSettings& GuidedFilterSettings::operator=(const GuidedFilterSettings& other) = default;
GuidedFilterSettings::~GuidedFilterSettings() = default;

} // namespace PhotoCore
