#pragma once

#include "App/IRemoteResource.h"
#include "DownloadEngineExport.h"

#include <functional>
#include <memory>

namespace App {

// Calls a function when the resources it is registered within reach one of the chosen states.
// After the destructor returns the function is never called again; a call in progress on the
// engine's thread is waited for.
class DOWNLOAD_ENGINE_EXPORT RemoteResourceEventHandlerCallback
{
public:
    using Callback = std::function<void(IRemoteResource::State, const ResourceDescriptorBundle*)>;

    RemoteResourceEventHandlerCallback();
    ~RemoteResourceEventHandlerCallback();
    RemoteResourceEventHandlerCallback(const RemoteResourceEventHandlerCallback&) = delete;
    RemoteResourceEventHandlerCallback& operator=(const RemoteResourceEventHandlerCallback&) = delete;

    void setCallback(Callback callback);
    void setNotificationParams(IRemoteResource::NotificationParams params);
    // A null resource is ignored. May be called for several resources, and from the callback.
    void registerWithin(IRemoteResource* resource);

private:
    class Listener;
    std::shared_ptr<Listener> m_listener;
};

} // namespace App
