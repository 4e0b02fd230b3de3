#pragma once

#include "ApplicationExport.h"

namespace Core {

// The outside face of a publisher of notifications to observers of type O.
template <class O>
class APPLICATION_EXPORT EventPublisher
{
public:
    // A null observer, or one already registered, is ignored.
    virtual void RegisterEventHandler(O* observer) = 0;
    // Removes the observer if registered; a null one is ignored.
    virtual void UnregisterEventHandler(O* observer) = 0;
    // Declared last: the publisher's table has the two operations first, then the destructor.
    virtual ~EventPublisher() = default;
};

} // namespace Core
