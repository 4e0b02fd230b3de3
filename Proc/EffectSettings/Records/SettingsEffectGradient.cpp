#include "SettingsEffectGradient.h"

namespace Proc {

SettingsEffectGradient::~SettingsEffectGradient() = default;

} // namespace Proc
