#pragma once

#include "LifetimeObserver.h"

#include <functional>
#include <utility>

namespace App {

// A lifetime observer made by addOnStartCallback: its onStart runs the callback.
class OnStartHandler : public LifetimeObserver
{
public:
    explicit OnStartHandler(std::function<void()> callback) : m_callback(std::move(callback)) {}
    void onStart() override { m_callback(); }

private:
    std::function<void()> m_callback;
};

} // namespace App
