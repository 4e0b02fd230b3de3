/*
 * Out-of-line members of the alpha-extraction settings: the constructor passes the record to the
 * one-input reflection base, and copying, assignment and destruction are defaulted.
 */
#include "AlphaExtractorSettings.h"

namespace PhotoCore {

AlphaExtractorSettings::AlphaExtractorSettings(const Proc::SettingsEffectAlphaExtractor& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

AlphaExtractorSettings::AlphaExtractorSettings(const AlphaExtractorSettings& other) = default;
AlphaExtractorSettings& AlphaExtractorSettings::operator=(const AlphaExtractorSettings& other) = default;
AlphaExtractorSettings::~AlphaExtractorSettings() = default;

} // namespace PhotoCore
