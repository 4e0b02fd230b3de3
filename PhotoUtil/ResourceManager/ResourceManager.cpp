/*
 * Wires the download engine to its collaborators and fetches the checksum lists its validator
 * needs. The constructor builds the descriptor pool, one shared event tracer, the ZIP extractor,
 * the network-state emulator and the hash checker. It can swap in a file mock as the downloader,
 * then calls init with the engine parameters. DownloadCrcConfigs chains two downloads on the init
 * scheduler: the list of lists, then the three kind lists, each parsed into the checker once
 * ready. The other members forward to the engine's scheduler and event-loop calls.
 */
#include "ResourceManager.h"

#include "HashChecker.h"
#include "QtImpl/QuazipExtractor.h"
#include "ResourceDescriptorPool.h"

#include "App/EventTracer.h"
#include "App/IRemoteResourceScheduler.h"
#include "App/NetworkStateEmulator.h"
#include "App/RemoteResourceEventHandlerCallback.h"
#include "App/ResourceDownloaderFileMock.h"

namespace Kaleon {

namespace {

// Callbacks hear only the Ready and Failed states.
const App::IRemoteResource::NotificationParams kNotifications{false, {App::IRemoteResource::Ready, App::IRemoteResource::Failed}, 0.01};

} // namespace

IResourceManager::~IResourceManager() = default;

struct ResourceManager::Impl
{
    std::shared_ptr<ResourceDescriptorPool> pool;
    std::shared_ptr<HashChecker> checker;
    App::ResourceDownloadManager::Dependencies dependencies;
    // Kept in Impl so the callbacks live as long as the manager and go only after abort in the
    // destructor.
    App::RemoteResourceEventHandlerCallback listOfListsHolder;
    App::RemoteResourceEventHandlerCallback kindListsHolder;
};

ResourceManager::ResourceManager(const Params& params)
    : d(std::make_unique<Impl>())
{
    d->pool = std::make_shared<ResourceDescriptorPool>(ResourceDescriptorPool::Params{
        params.urlCacheFolder, params.cacheRoot, params.tempNameNumber, params.aiModelsUrl, params.mediaContentUrl,
        params.resourcesUrl});
    // One tracer, shared by the engine's dependencies and the checker.
    const auto tracer = std::make_shared<App::EventTracer>(App::EventTracer::Params{params.tracerFlag, params.tracedEvents});
    d->dependencies.tracer = tracer;
    d->dependencies.postProcessor = std::make_shared<QuazipExtractor>();
    d->dependencies.networkStateChecker = std::make_shared<App::NetworkStateEmulator>(params.emulationFile);
    d->checker = std::make_shared<HashChecker>(tracer);
    d->dependencies.validator = d->checker;
    // Without the mock, no downloader is set here.
    if (params.useFileMock)
        d->dependencies.downloader
            = std::make_shared<App::ResourceDownloaderFileMock>(params.fileMockFolder, params.fileMockValue);

    App::ResourceDownloadManager::Params engineParams;
    engineParams.engineFlag1 = params.engineFlag1;
    engineParams.engineNumber = params.engineNumber;
    engineParams.engineFlag2 = params.engineFlag2;
    engineParams.engineFlag3 = params.engineFlag3;
    engineParams.headers = params.requestHeaders;
    // Called last, once every dependency is in place.
    init(engineParams, d->dependencies);
}

ResourceManager::~ResourceManager()
{
    // The callbacks, the checker and the extractor are released only once the engine is still.
    abort();
    // Released here, right after abort, not later by the member's own destruction.
    d.reset();
}

void ResourceManager::DownloadCrcConfigs()
{
    // Both bundles come from the pool up front; the kind-list bundle is captured by pointer, which
    // stays valid for the pool's life.
    const App::ResourceDescriptorBundle* listOfLists = d->pool->GetDescriptor(std::set<ResourceId>{{4, "list"}});
    const App::ResourceDescriptorBundle* kindLists
        = d->pool->GetDescriptor(std::set<ResourceId>{{5, "backgrounds"}, {5, "libraries"}, {5, "textures"}});

    d->listOfListsHolder.setCallback([this, kindLists](App::IRemoteResource::State state,
                                                       const App::ResourceDescriptorBundle* bundle) {
        // Parsed only when exactly one descriptor came ready, with "configs" as its name, the
        // folder the lists live in.
        if (state.code == App::IRemoteResource::Ready && bundle && bundle->size() == 1)
            d->checker->Parse((*bundle->begin())->localPath, "configs");
        // Scheduled whatever the outcome: the kind lists then fail validation rather than never come.
        d->kindListsHolder.registerWithin(getInitScheduler()->schedule(kindLists, 0, 0));
    });
    d->kindListsHolder.setCallback([this](App::IRemoteResource::State state, const App::ResourceDescriptorBundle* bundle) {
        // A failed or missing result adds nothing to the checker.
        if (state.code != App::IRemoteResource::Ready || !bundle)
            return;
        for (const App::ResourceDescriptor* descriptor : *bundle)
            d->checker->Parse(descriptor->localPath, descriptor->name);
    });
    d->listOfListsHolder.setNotificationParams(kNotifications);
    d->kindListsHolder.setNotificationParams(kNotifications);
    // The first download is scheduled last, once both callbacks and their notification settings
    // are set.
    d->listOfListsHolder.registerWithin(getInitScheduler()->schedule(listOfLists, 0, 0));
}

std::shared_ptr<IResourceDescriptorPool> ResourceManager::GetDescriptorPool() const
{
    return d->pool;
}

std::shared_ptr<App::IRemoteResourceScheduler> ResourceManager::GetResourceScheduler() const
{
    return getMainScheduler();
}

void ResourceManager::StartEventLoopThread()
{
    startEventLoopThread();
}

void ResourceManager::JoinEventLoopThread()
{
    joinEventLoopThread();
}

void ResourceManager::ProcessCurrentQueue()
{
    processCurrentQueue();
}

} // namespace Kaleon
