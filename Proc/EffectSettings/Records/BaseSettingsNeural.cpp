/*
 * Defines the neural base record's virtual destructor out of line.
 */
#include "BaseSettingsNeural.h"

namespace Proc {

BaseSettingsNeural::~BaseSettingsNeural() = default;

} // namespace Proc
