/*
 * Defines the grayscale record's constructor, which stores the method, and its destructor.
 */
#include "SettingsEffectGrayscale.h"

namespace Proc {

SettingsEffectGrayscale::SettingsEffectGrayscale(Method method)
    : m_method(method)
{
}

SettingsEffectGrayscale::~SettingsEffectGrayscale() = default;

} // namespace Proc
