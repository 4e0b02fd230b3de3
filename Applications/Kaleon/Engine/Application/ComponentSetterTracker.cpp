/*
 * Defines the tracker's constructor and destructor, both defaulted, out of line.
 */
#include "ComponentSetterTracker.h"

namespace Tracking {

ComponentSetterTracker::ComponentSetterTracker() = default;
ComponentSetterTracker::~ComponentSetterTracker() = default;

} // namespace Tracking
