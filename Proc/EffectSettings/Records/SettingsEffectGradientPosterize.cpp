/*
 * Defines the gradient posterize record's defaulted destructor in this source file.
 */
#include "SettingsEffectGradientPosterize.h"

namespace Proc {

SettingsEffectGradientPosterize::~SettingsEffectGradientPosterize() = default;

} // namespace Proc
