/*
 * Defines the constructor, which sets the neural value to 1, and the destructor.
 */
#include "SettingsEffectImageInpainter.h"

namespace Proc {

SettingsEffectImageInpainter::SettingsEffectImageInpainter()
{
    SetNeuralValue(1);
}

SettingsEffectImageInpainter::~SettingsEffectImageInpainter() = default;

} // namespace Proc
