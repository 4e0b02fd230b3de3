/*
 * Forwards the DCT denoiser record to the reflection base; the copy operations and destructor are
 * defaulted.
 */
#include "DenoiseDCTSettings.h"

namespace PhotoCore {

DenoiseDCTSettings::DenoiseDCTSettings(const Proc::SettingsEffectDenoiseDCT& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

DenoiseDCTSettings::DenoiseDCTSettings(const DenoiseDCTSettings& other) = default;
DenoiseDCTSettings& DenoiseDCTSettings::operator=(const DenoiseDCTSettings& other) = default;
DenoiseDCTSettings::~DenoiseDCTSettings() = default;

} // namespace PhotoCore
