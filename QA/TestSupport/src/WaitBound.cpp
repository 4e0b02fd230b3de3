/*
 * Bounds a wait with the shared abort alarm, whose message names what the program is still
 * awaiting.
 */
#include "TestSupport/WaitBound.h"

#include "AbortAlarm_p.h"

namespace TestSupport {

void Awaiting(const std::string& what, unsigned seconds)
{
    AbortAlarm::Arm("\nStill waiting after " + std::to_string(seconds) + " s for " + what + '\n', seconds);
}

void AwaitingNothing() { AbortAlarm::Disarm(); }

} // namespace TestSupport
