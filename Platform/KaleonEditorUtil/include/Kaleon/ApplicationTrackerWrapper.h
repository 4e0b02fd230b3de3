#pragma once

#include "Kaleon/StatisticsEventHandler.h"
#include "KaleonEditorUtilExport.h"
#include "Tracking/Trackers.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace Tracking {
class ComponentSetterTracker;
}

namespace Kaleon {

// The editor's wrapper around the application tracker; it owns the statistics handler that the
// workspace reports usage events to.
class KALEON_EDITOR_UTIL_EXPORT ApplicationTrackerWrapper : public Tracking::IApplicationTrackerWrapper
{
public:
    // holder (the program's holder of the engine tracker) is not owned; it may be null.
    static boost::intrusive_ptr<ApplicationTrackerWrapper> Create(Tracking::ComponentSetterTracker* holder);

    // The same handler on every call.
    std::shared_ptr<StatisticsEventHandler> GetStatisticsEventHandler() const;
    Tracking::ComponentSetterTracker* GetTrackerHolder() const;

private:
    explicit ApplicationTrackerWrapper(Tracking::ComponentSetterTracker* holder);
    ~ApplicationTrackerWrapper() override;

    Tracking::ComponentSetterTracker* m_holder;
    std::shared_ptr<StatisticsEventHandler> m_statistics;
};

} // namespace Kaleon
