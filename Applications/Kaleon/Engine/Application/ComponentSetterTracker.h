#pragma once

#include "ComponentSetter.h"

#include "Tracking/Trackers.h"

#include <boost/intrusive_ptr.hpp>

namespace Tracking {

// The editor's holder of the general usage tracker, which the application-tracker wrapper
// reports through. Null until a tracker is set.
class ComponentSetterTracker
    : public App::ComponentSetter<GeneralTarselTracker, boost::intrusive_ptr<GeneralTarselTracker>>
{
public:
    ComponentSetterTracker();
    ~ComponentSetterTracker() override;
};

} // namespace Tracking
