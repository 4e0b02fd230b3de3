#pragma once

#include "ResourceManagerExport.h"

#include <memory>

namespace App {
class IRemoteResourceScheduler;
}

namespace Kaleon {

class IResourceDescriptorPool;

// What other code reaches of the resource manager.
class KALEON_RESOURCE_MANAGER_EXPORT IResourceManager
{
public:
    virtual ~IResourceManager();
    // A share of the manager's descriptor pool.
    virtual std::shared_ptr<IResourceDescriptorPool> GetDescriptorPool() const = 0;
    // The queue for requested resources; it runs after the checksum lists have arrived.
    virtual std::shared_ptr<App::IRemoteResourceScheduler> GetResourceScheduler() const = 0;
};

} // namespace Kaleon
