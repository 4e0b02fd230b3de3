#pragma once

#include "ApplicationExport.h"

#include <memory>

namespace App {

// Observer of one component interface I of an application context. Destroying it does not
// unregister it: an observer unregisters itself first.
template <class I>
class APPLICATION_EXPORT TApplicationContextObserver
{
public:
    virtual ~TApplicationContextObserver() {}
    // Told synchronously inside the context's Set: current is the pointer just stored (may be
    // empty), previous the one it replaced (empty when there was none).
    virtual void OnComponentChanged(const std::shared_ptr<I>& current, const std::shared_ptr<I>& previous) = 0;
};

} // namespace App
