/*
 * Defines out of line the empty record's destructor and its effect class's constructor, copy
 * operations and destructor; the constructor stores the record in the one-input reflection base.
 */
#include "EmptySettings.h"

namespace Proc {

SettingsEffectEmpty::~SettingsEffectEmpty() = default;

} // namespace Proc

namespace PhotoCore {

EmptySettings::EmptySettings(const Proc::SettingsEffectEmpty& settings)
    : EffectSettingsOneInputReflection(settings)
{
}

EmptySettings::EmptySettings(const EmptySettings& other) = default;
EmptySettings& EmptySettings::operator=(const EmptySettings& other) = default;
EmptySettings::~EmptySettings() = default;

} // namespace PhotoCore
