#pragma once

#include "QtUtilExport.h"

#include <functional>
#include <memory>

namespace Util {

// Runs functions on the GUI thread: Forward may be called from any thread and returns at once;
// the function runs later, from the GUI thread's event loop, in the order forwarded. Functions
// still pending when the forwarder is destroyed are dropped. Create and destroy it on the GUI
// thread, after the application object exists.
class QT_UTIL_EXPORT FunctorExecutionForwarder
{
public:
    FunctorExecutionForwarder();
    ~FunctorExecutionForwarder();
    FunctorExecutionForwarder(const FunctorExecutionForwarder&) = delete;
    FunctorExecutionForwarder& operator=(const FunctorExecutionForwarder&) = delete;

    void Forward(std::function<void()> function);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace Util
