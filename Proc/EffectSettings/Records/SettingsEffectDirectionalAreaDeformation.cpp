/*
 * Defines the deformation record's strength constructor and its defaulted destructor; the points
 * and size keep their zero initializers.
 */
#include "SettingsEffectDirectionalAreaDeformation.h"

namespace Proc {

SettingsEffectDirectionalAreaDeformation::SettingsEffectDirectionalAreaDeformation(double strength)
    : m_strength(strength)
{
}

SettingsEffectDirectionalAreaDeformation::~SettingsEffectDirectionalAreaDeformation() = default;

} // namespace Proc
