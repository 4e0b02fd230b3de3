/*
 * Defines the explicit constructor, which stores the given operator, and the defaulted destructor.
 */
#include "SettingsEffectCompose.h"

namespace Proc {

SettingsEffectCompose::SettingsEffectCompose(Operator op)
    : m_operator(op)
{
}

SettingsEffectCompose::~SettingsEffectCompose() = default;

} // namespace Proc
