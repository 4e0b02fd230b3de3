/*
 * Defines the directional area deformation settings: the record constructor forwards to the
 * one-input reflection base, and copy, assignment and destruction are defaulted out of line.
 */
#include "DirectionalAreaDeformationSettings.h"

namespace PhotoCore {

DirectionalAreaDeformationSettings::DirectionalAreaDeformationSettings(const Record& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

DirectionalAreaDeformationSettings::DirectionalAreaDeformationSettings(
    const DirectionalAreaDeformationSettings& other) = default;
DirectionalAreaDeformationSettings&
DirectionalAreaDeformationSettings::operator=(const DirectionalAreaDeformationSettings& other) = default;
DirectionalAreaDeformationSettings::~DirectionalAreaDeformationSettings() = default;

} // namespace PhotoCore
