#pragma once

#include "IResourceManager.h"
#include "ResourceManagerExport.h"

#include "App/ResourceDownloadManager.h"
#include "ioPath.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Kaleon {

// The downloadable-resource manager: the download engine with the descriptor pool, the CRC list
// checker as its validator and the ZIP extractor as its post-processor. It fetches the checksum
// lists on the engine's init queue (first the list of lists, then one list per kind), so that
// resources requested on the main scheduler are validated against them.
class KALEON_RESOURCE_MANAGER_EXPORT ResourceManager final : public IResourceManager,
                                                              private App::ResourceDownloadManager
{
public:
    struct Params
    {
        bool engineFlag1 = false;
        std::int64_t engineNumber = 0;
        bool engineFlag2 = false;
        std::string aiModelsUrl; // server addresses; "-KALEON_RESOURCE-" stands for a resource's path
        std::string mediaContentUrl;
        std::string resourcesUrl;
        ioPath urlCacheFolder;
        ioPath cacheRoot;
        std::uint64_t tempNameNumber = 0;
        ioPath fileMockFolder;
        std::int32_t fileMockValue = 0; // the file mock's copy chunk size
        bool useFileMock = false; // serve downloads from fileMockFolder instead of the network
        bool engineFlag3 = false;
        ioPath emulationFile; // the network-state emulator's file; empty for none
        std::set<std::int32_t> tracedEvents;
        bool tracerFlag = false;
        std::map<std::string, std::string> requestHeaders;
    };

    // Builds the collaborators and initialises the engine; downloads nothing yet. Errors while
    // building propagate.
    explicit ResourceManager(const Params& params);
    // Aborts every download first: no callback runs once it has begun.
    ~ResourceManager() override;

    // Queues the checksum lists on the init queue. Once, before the event-loop thread starts.
    void DownloadCrcConfigs();

    std::shared_ptr<IResourceDescriptorPool> GetDescriptorPool() const override;
    std::shared_ptr<App::IRemoteResourceScheduler> GetResourceScheduler() const override;

    void StartEventLoopThread();
    void JoinEventLoopThread();
    void ProcessCurrentQueue();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace Kaleon
