/*
 * Pairs the tracker holder it is given with a statistics event handler it creates itself, and
 * hands both out. Create returns the new wrapper already held by a boost::intrusive_ptr.
 */
#include "Kaleon/ApplicationTrackerWrapper.h"

namespace Kaleon {

ApplicationTrackerWrapper::ApplicationTrackerWrapper(Tracking::ComponentSetterTracker* holder)
    : m_holder(holder), m_statistics(std::make_shared<StatisticsEventHandler>())
{
}

ApplicationTrackerWrapper::~ApplicationTrackerWrapper() = default;

boost::intrusive_ptr<ApplicationTrackerWrapper> ApplicationTrackerWrapper::Create(Tracking::ComponentSetterTracker* holder)
{
    // The intrusive_ptr takes the raw pointer and adds its reference.
    return new ApplicationTrackerWrapper(holder);
}

std::shared_ptr<StatisticsEventHandler> ApplicationTrackerWrapper::GetStatisticsEventHandler() const
{
    return m_statistics;
}

Tracking::ComponentSetterTracker* ApplicationTrackerWrapper::GetTrackerHolder() const
{
    return m_holder;
}

} // namespace Kaleon
