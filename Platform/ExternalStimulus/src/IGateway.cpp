/*
 * Gives the interface's virtual destructor its single out-of-line definition.
 */
#include "ExternalStimulus/IGateway.h"

namespace ExternalStimulus {

IGateway::~IGateway() = default;

} // namespace ExternalStimulus
