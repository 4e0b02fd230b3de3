/*
 * Adapts the IRemoteResource listener interface to a std::function that is filtered by state code.
 * The holder owns one shared Listener and registers it with resources, which keep only a weak
 * reference to it. Every access to the callback, the filter and the alive flag goes through the
 * listener's recursive mutex, so the destructor waits for a notification in progress and any later
 * one returns without calling.
 */
#include "App/RemoteResourceEventHandlerCallback.h"

#include <mutex>

namespace App {

class RemoteResourceEventHandlerCallback::Listener final : public IRemoteResource::IListener
{
public:
    void notify(const IRemoteResource::State& state, const ResourceDescriptorBundle* bundle) override
    {
        // Held during the call, so that the holder's destructor waits for it; recursive, so that
        // the callback may use its own holder.
        const std::lock_guard<std::recursive_mutex> lock(mutex);
        // A state whose code is not in params.codes is dropped, as is every state after the
        // holder's destruction.
        if (!alive || !callback || params.codes.count(state.code) == 0)
            return;
        // Calls a copy, so the callback may replace itself through setCallback without destroying
        // the function that is running.
        const Callback call = callback;
        call(state, bundle);
    }

    std::recursive_mutex mutex;
    bool alive = true;
    Callback callback;
    IRemoteResource::NotificationParams params;
};

RemoteResourceEventHandlerCallback::RemoteResourceEventHandlerCallback()
    : m_listener(std::make_shared<Listener>())
{
}

RemoteResourceEventHandlerCallback::~RemoteResourceEventHandlerCallback()
{
    // Blocks until a notify on another thread has returned; afterwards notify sees alive false and
    // returns at once.
    const std::lock_guard<std::recursive_mutex> lock(m_listener->mutex);
    m_listener->alive = false;
    m_listener->callback = nullptr;
}

void RemoteResourceEventHandlerCallback::setCallback(Callback callback)
{
    const std::lock_guard<std::recursive_mutex> lock(m_listener->mutex);
    m_listener->callback = std::move(callback);
}

void RemoteResourceEventHandlerCallback::setNotificationParams(IRemoteResource::NotificationParams params)
{
    const std::lock_guard<std::recursive_mutex> lock(m_listener->mutex);
    m_listener->params = std::move(params);
}

void RemoteResourceEventHandlerCallback::registerWithin(IRemoteResource* resource)
{
    // A null resource is ignored, so a failed schedule can be passed straight in.
    if (resource)
        resource->addListener(m_listener);
}

} // namespace App
