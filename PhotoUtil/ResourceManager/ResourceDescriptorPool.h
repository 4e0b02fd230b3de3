#pragma once

#include "IResourceDescriptorPool.h"
#include "ResourceManagerExport.h"

#include "ioPath.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Kaleon {

// The descriptor pool over the resource-kind table. Descriptors are built on first request, once,
// and kept for the life of the pool; building the first descriptor of a kind creates its cache
// folder. Throws std::out_of_range for a valid id whose kind the table lacks.
class KALEON_RESOURCE_MANAGER_EXPORT ResourceDescriptorPool final : public IResourceDescriptorPool
{
public:
    struct Params
    {
        ioPath urlCacheFolder; // resources requested by address
        ioPath cacheRoot; // each kind's folder lies directly below it
        std::uint64_t tempNameNumber = 0; // written into temporary and archive names
        std::string aiModelsUrl; // server 0
        std::string mediaContentUrl; // server 1
        std::string resourcesUrl; // server 2
    };

    explicit ResourceDescriptorPool(Params params);
    ~ResourceDescriptorPool() override;
    ResourceDescriptorPool(const ResourceDescriptorPool&) = delete;
    ResourceDescriptorPool& operator=(const ResourceDescriptorPool&) = delete;

    const App::ResourceDescriptorBundle* GetDescriptor(const Networking::Url& url) const override;
    const App::ResourceDescriptorBundle* GetDescriptor(const std::set<ResourceId>& ids) const override;

private:
    struct Impl;
    const std::unique_ptr<Impl> d;
};

} // namespace Kaleon
