/*
 * Builds the flip settings from a record and lets two flips merge into one by toggling each axis.
 */
#include "FlipSettings.h"

namespace PhotoCore {

FlipSettings::FlipSettings(const Proc::SettingsEffectFlip& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

FlipSettings::FlipSettings(const FlipSettings& other) = default;
FlipSettings& FlipSettings::operator=(const FlipSettings& other) = default;
FlipSettings::~FlipSettings() = default;

// Returns true unconditionally, so any two flip settings may be merged through Add.
bool FlipSettings::IsAdditive() const
{
    return true;
}

void FlipSettings::Add(const FlipSettings& other)
{
    Proc::SettingsEffectFlip& flip = GetTypedSettings();
    const Proc::SettingsEffectFlip& second = other.GetTypedSettings();
    // Not-equal works as exclusive or: true with true gives false, so a second flip undoes the
    // first, while true with false stays true.
    flip.SetHorizontal(flip.GetHorizontal() != second.GetHorizontal());
    flip.SetVertical(flip.GetVertical() != second.GetVertical());
}

} // namespace PhotoCore
