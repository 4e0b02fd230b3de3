#pragma once

#include "TApplicationContextObserver.h"

namespace App {

// Observer of a list of component interfaces: one TApplicationContextObserver base, and so one
// OnComponentChanged to override, per interface, in list order.
template <class I, class... Rest>
class APPLICATION_EXPORT TApplicationContextObservers : public TApplicationContextObserver<I>,
                                                         public TApplicationContextObservers<Rest>...
{
};

template <class I>
class APPLICATION_EXPORT TApplicationContextObservers<I> : public TApplicationContextObserver<I>
{
};

} // namespace App
