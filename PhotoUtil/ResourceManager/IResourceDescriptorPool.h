#pragma once

#include "ResourceId.h"
#include "ResourceManagerExport.h"

#include "App/ResourceDescriptor.h"

#include <set>

namespace Networking {
class Url;
}

namespace Kaleon {

// Turns resource ids, or a web address, into the descriptors the download engine works from.
// Every bundle returned is owned by the pool, never null, and stays valid, unchanged, as long as
// the pool lives. Both operations may be called from any thread.
class KALEON_RESOURCE_MANAGER_EXPORT IResourceDescriptorPool
{
public:
    virtual ~IResourceDescriptorPool();
    // The one descriptor of the address; an empty bundle for an invalid address.
    virtual const App::ResourceDescriptorBundle* GetDescriptor(const Networking::Url& url) const = 0;
    // The descriptors of every id; an empty bundle when any id is invalid.
    virtual const App::ResourceDescriptorBundle* GetDescriptor(const std::set<ResourceId>& ids) const = 0;
};

} // namespace Kaleon
