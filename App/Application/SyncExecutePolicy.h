#pragma once

#include <functional>

namespace Core {

// Runs each observer call at once, on the notifying thread.
struct SyncExecutePolicy
{
    void Execute(const std::function<void()>& call) const { call(); }
};

} // namespace Core
