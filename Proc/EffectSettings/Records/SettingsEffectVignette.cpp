/*
 * Construction first default-builds the mask, then overrides its two levels by setter.
 */
#include "SettingsEffectVignette.h"

namespace Proc {

SettingsEffectVignette::SettingsEffectVignette()
{
    m_alpha.SetForeground(0);
    m_alpha.SetBackground(255);
}

SettingsEffectVignette::~SettingsEffectVignette() = default;

} // namespace Proc
