#pragma once

#include "App/ResourceDescriptor.h"
#include "DownloadEngineExport.h"

#include <cstdint>

namespace App {

class IRemoteResource;

// One queue of the engine.
class DOWNLOAD_ENGINE_EXPORT IRemoteResourceScheduler
{
public:
    virtual ~IRemoteResourceScheduler();
    // Queues every resource of the bundle, which must live as long as the engine, and returns
    // what reports on it (owned by the engine; null once the engine is gone). The two numbers
    // are carried for the caller and do not change what the engine does.
    virtual IRemoteResource* schedule(const ResourceDescriptorBundle* bundle, std::int32_t priority,
                                      std::int32_t flags) = 0;
};

} // namespace App
