#pragma once

#include "ApplicationExport.h"

namespace Core {

// The outside face of a publisher of notifications to observers of type O.
template <class O>
class APPLICATION_EXPORT EventPublisher
{
public:
    virtual ~EventPublisher() = default;
    // A null observer, or one already registered, is ignored.
    virtual void RegisterEventHandler(O* observer) = 0;
    // Removes the observer if registered; a null one is ignored.
    virtual void UnregisterEventHandler(O* observer) = 0;
};

} // namespace Core
