/*
 * Defines the implode constructor, which stores strength and mode unchecked, and the destructor.
 */
#include "SettingsEffectImplode.h"

namespace Proc {

SettingsEffectImplode::SettingsEffectImplode(double strength, Mode mode)
    : m_strength(strength)
    , m_mode(mode)
{
}

SettingsEffectImplode::~SettingsEffectImplode() = default;

} // namespace Proc
