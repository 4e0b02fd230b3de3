#pragma once

#include "ApplicationExport.h"
#include "EventPublisher.h"
#include "SyncExecutePolicy.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

namespace Core {

// The observer list of a publisher: plain observer pointers in registration order (not owned),
// and notification passes that hand one call per observer to the policy P.
//
// A pass works on a copy of the list taken when it starts: an observer registered during a
// pass is first called in the next one, and one unregistered during a pass is still called in
// it, so it must stay alive until that pass ends. Passes run one at a time (a pass from another
// thread waits); on the thread of a running pass an observer may register, unregister or start
// a nested pass, which completes inside the outer one. An exception from an observer ends the
// pass and reaches the notifier with both locks released. Lock failures throw std::system_error.
template <class O, class P = SyncExecutePolicy>
class APPLICATION_EXPORT EventHandlerList : public virtual EventPublisher<O>
{
public:
    EventHandlerList() = default;
    EventHandlerList(const EventHandlerList&) = delete;
    EventHandlerList& operator=(const EventHandlerList&) = delete;

    void RegisterEventHandler(O* observer) override
    {
        if (observer == nullptr)
            return;
        const std::lock_guard<std::recursive_mutex> lock(m_handlersMutex);
        if (std::find(m_handlers.begin(), m_handlers.end(), observer) == m_handlers.end())
            m_handlers.push_back(observer);
    }

    void UnregisterEventHandler(O* observer) override
    {
        if (observer == nullptr)
            return;
        const std::lock_guard<std::recursive_mutex> lock(m_handlersMutex);
        const auto found = std::find(m_handlers.begin(), m_handlers.end(), observer);
        if (found != m_handlers.end())
            m_handlers.erase(found);
    }

    // One notification pass: call(observer) for every observer registered now, in order.
    template <class Call>
    void Notify(Call call)
    {
        const std::vector<O*> handlers = Handlers();
        const std::lock_guard<std::recursive_mutex> pass(m_notifyMutex);
        for (O* observer : handlers)
            m_policy.Execute(std::function<void()>([&call, observer] { call(observer); }));
    }

private:
    // A copy made by construction: assigning into an empty vector makes g++ 12 at -O3 warn
    // of a null memmove destination.
    std::vector<O*> Handlers()
    {
        const std::lock_guard<std::recursive_mutex> lock(m_handlersMutex);
        return m_handlers;
    }

    std::vector<O*> m_handlers;
    std::recursive_mutex m_handlersMutex;
    std::recursive_mutex m_notifyMutex;
    P m_policy;
};

} // namespace Core
