#pragma once

#include "ILifetimeObserver.h"

namespace App {

// A lifetime observer that ignores every notification; override the ones of interest.
class APPLICATION_EXPORT LifetimeObserver : public virtual ILifetimeObserver
{
public:
    ~LifetimeObserver() override;
    void onStart() override {}
    void onQuitRequest(const std::function<void()>&) override {}
    void onQuit() override {}
};

} // namespace App
