#pragma once

#include "App/IRemoteResource.h"
#include "App/RemoteResourceEventHandlerCallback.h"

#include <QtTest/QTest>

#include <atomic>
#include <mutex>
#include <vector>

namespace TestSupport {

// Registers within a resource and records the final states it is told of (from the engine's thread).
class ResourceWatch
{
public:
    explicit ResourceWatch(App::IRemoteResource* resource)
    {
        m_holder.setCallback([this](App::IRemoteResource::State state, const App::ResourceDescriptorBundle*) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_codes.push_back(state.code);
        });
        m_holder.setNotificationParams({false, {App::IRemoteResource::Ready, App::IRemoteResource::Failed}, 0.01});
        m_holder.registerWithin(resource);
    }

    std::vector<int> codes() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_codes;
    }

    // The first final state, or -1 when none came within the time.
    int Wait(int timeoutMs = 60000) const
    {
        static_cast<void>(QTest::qWaitFor([this]() { return !codes().empty(); }, timeoutMs));
        const auto all = codes();
        return all.empty() ? -1 : all.front();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<int> m_codes;
    App::RemoteResourceEventHandlerCallback m_holder;
};

} // namespace TestSupport
