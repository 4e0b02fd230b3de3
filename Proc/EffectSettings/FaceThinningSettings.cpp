/*
 * Defines the face thinning effect's constructor, which stores the record in the one-input
 * reflection base, along with its defaulted copy operations and destructor.
 */
#include "FaceThinningSettings.h"

namespace PhotoCore {

FaceThinningSettings::FaceThinningSettings(const Proc::SettingsEffectFaceThinning& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

FaceThinningSettings::FaceThinningSettings(const FaceThinningSettings& other) = default;
FaceThinningSettings& FaceThinningSettings::operator=(const FaceThinningSettings& other) = default;
FaceThinningSettings::~FaceThinningSettings() = default;

} // namespace PhotoCore
