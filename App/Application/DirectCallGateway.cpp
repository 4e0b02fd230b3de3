/*
 * A gateway that runs each proposed action's callback straight away and never blocks or cancels
 * anything.
 */
#include "DirectCallGateway.h"

namespace ExternalStimulus {

DirectCallGateway::~DirectCallGateway() = default;

void DirectCallGateway::ProposeAction(const Action& action)
{
    if (action.callback)
        action.callback();
}

// Actions run at once, so nothing is ever pending to cancel.
void DirectCallGateway::CancelActions(const std::string&) {}

bool DirectCallGateway::IsBlockedActions(const std::string&) const { return false; }

} // namespace ExternalStimulus
