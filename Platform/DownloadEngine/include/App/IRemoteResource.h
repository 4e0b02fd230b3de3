#pragma once

#include "App/ResourceDescriptor.h"
#include "DownloadEngineExport.h"

#include <cstdint>
#include <memory>
#include <set>

namespace App {

// What the engine reports on one scheduled bundle.
class DOWNLOAD_ENGINE_EXPORT IRemoteResource
{
public:
    enum Code : std::int32_t
    {
        Queued = 0,
        Downloading = 1,
        Ready = 2, // every resource of the bundle lies, checked, at its final path
        Processing = 3,
        Failed = 4, // all finished and at least one failed; also an empty bundle
    };

    struct State
    {
        std::int32_t code = Queued;
        double progress = 0.0;
    };

    struct NotificationParams
    {
        bool sendProgress = false;
        std::set<std::int32_t> codes; // the states to be told of
        double progressStep = 0.01;
    };

    class DOWNLOAD_ENGINE_EXPORT IListener
    {
    public:
        virtual ~IListener();
        virtual void notify(const State& state, const ResourceDescriptorBundle* bundle) = 0;
    };

    virtual ~IRemoteResource();
    virtual State state() const = 0;
    virtual const ResourceDescriptorBundle* bundle() const = 0;
    // The listener hears of every state change from now on, on the engine's thread, while it
    // lives; a resource that has already finished tells it its final state once.
    virtual void addListener(const std::shared_ptr<IListener>& listener) = 0;
};

} // namespace App
