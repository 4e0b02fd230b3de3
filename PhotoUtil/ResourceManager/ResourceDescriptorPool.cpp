/*
 * Hands out descriptor bundles for resource ids and for addresses. Each descriptor is built on its
 * first request, and each distinct set of descriptors becomes one bundle, all under one mutex. Id
 * descriptors take their folder, suffixes, server and flags from the resource-kind table, with
 * paths below the cache root. Address descriptors are named by the CRC-32 of the address text and
 * kept in the URL cache folder. Bundles hold pointers into node-based maps, which stay valid for
 * the life of the pool.
 */
#include "ResourceDescriptorPool.h"

#include "ResourceKinds_p.h"

#include "App/FileFunctions.h"
#include "Core/CRC32.h"
#include "Networking/Url.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

namespace Kaleon {

namespace {

// The answer to every invalid request, shared by all pools.
const App::ResourceDescriptorBundle& EmptyBundle()
{
    // A function-local static: one empty bundle for every pool, so callers can compare its address
    // across pools.
    static const App::ResourceDescriptorBundle empty;
    return empty;
}

bool IsNameCharacter(char c)
{
    // Explicit ASCII ranges: isalnum depends on the locale.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Gives eight upper-case, zero-padded hex digits of the CRC-32 of the text; the buffer holds those
// eight plus the terminator, e.g. a CRC of 0x1A2B gives "00001A2B".
std::string HashName(const std::string& text)
{
    char name[9];
    std::snprintf(name, sizeof name, "%08X", static_cast<unsigned>(Core::CRC32::Get(text.data(), text.size())));
    return name;
}

} // namespace

IResourceDescriptorPool::~IResourceDescriptorPool() = default;

bool ResourceId::IsValid() const
{
    if (kind == 0 || name.empty())
        return false;
    // Any character outside letters, digits and '_' ends the check, so '/', '.', '-' and every
    // byte of a multi-byte UTF-8 sequence fail.
    for (const char c : name) {
        if (!IsNameCharacter(c))
            return false;
    }
    return true;
}

struct ResourceDescriptorPool::Impl
{
    explicit Impl(Params p)
        : params(std::move(p))
    {
    }

    App::ResourceDescriptor BuildResourceDescriptor(const ResourceId& id);
    App::ResourceDescriptor BuildUrlResourceDescriptor(const Networking::Url& url) const;
    const App::ResourceDescriptorBundle* BundleOf(const std::set<const App::ResourceDescriptor*>& descriptors);

    const Params params;
    std::mutex mutex;
    // Node-based maps: what is inserted never moves, so handed-out pointers stay valid.
    std::map<ResourceId, App::ResourceDescriptor> byId;
    std::map<std::string, App::ResourceDescriptor> byUrl;
    std::map<std::set<const App::ResourceDescriptor*>, App::ResourceDescriptorBundle> bundles;
    std::map<std::int32_t, std::string> servers;
};

App::ResourceDescriptor ResourceDescriptorPool::Impl::BuildResourceDescriptor(const ResourceId& id)
{
    // Filled on the first build, under the mutex that GetDescriptor holds; a serverIndex outside 0
    // to 2 makes the later at throw std::out_of_range.
    if (servers.empty())
        servers = {{0, params.aiModelsUrl}, {1, params.mediaContentUrl}, {2, params.resourcesUrl}};
    // at throws std::out_of_range for a kind missing from the table, before anything is stored.
    const ResourceKinds::Kind& kind = ResourceKinds::Table().at(id.kind);
    const ioPath folder = params.cacheRoot / ioPath(kind.folder);
    const std::string finalName = id.name + kind.fileSuffix;
    // Example for kind 1, name modelA, number 7: final modelA.dat, download modelA.dat.zip,
    // numbered modelA.dat7, so temporary modelA.dat7.tmp and received modelA.dat7.zip.
    const std::string downloadName = kind.downloadSuffix.empty() ? finalName : id.name + kind.downloadSuffix;
    const std::string numberedName = finalName + std::to_string(params.tempNameNumber);

    App::ResourceDescriptor descriptor;
    descriptor.name = id.name;
    descriptor.folder = kind.folder;
    descriptor.localPath = folder / ioPath(finalName);
    descriptor.temporaryPath = folder / ioPath(numberedName + ResourceKinds::kTemporarySuffix);
    descriptor.receivedPath = descriptor.localPath;
    descriptor.checkCrc = kind.checkCrc ? 1 : 0;
    descriptor.engineSwitch = kind.engineSwitch;
    descriptor.unpack = kind.unpack;
    descriptor.maxBytes = kind.maxBytes;
    descriptor.url = servers.at(kind.serverIndex);
    descriptor.extraText.clear();
    descriptor.initialized = 1;

    const std::string marker = ResourceKinds::kMarker;
    // Only the first marker is replaced; a second one stays in the URL as written.
    const auto at = descriptor.url.find(marker);
    if (at != std::string::npos)
        descriptor.url.replace(at, marker.size(), kind.folder + "/" + downloadName);
    // Archive kinds arrive as a separate numbered .zip beside the final file; other kinds are
    // received straight at localPath.
    if (descriptor.unpack == 1)
        descriptor.receivedPath = folder / ioPath(numberedName + ResourceKinds::kArchiveSuffix);

    // A folder that cannot be made shows when the engine writes into it.
    if (!App::fileExists(folder))
        ioPath::create_directories(folder);
    return descriptor;
}

// The extension of the URL path is kept, so ".../photo.jpeg?x=1" becomes the hash name plus
// ".jpeg"; unlike ids, no folder is created here.
App::ResourceDescriptor ResourceDescriptorPool::Impl::BuildUrlResourceDescriptor(const Networking::Url& url) const
{
    const std::string text = url.toString();
    const std::string hashName = HashName(text);
    const std::string fileName = hashName + ioPath(url.path()).extension();

    App::ResourceDescriptor descriptor;
    descriptor.name = hashName;
    descriptor.folder.clear();
    descriptor.localPath = params.urlCacheFolder / ioPath(fileName);
    descriptor.receivedPath = descriptor.localPath;
    descriptor.temporaryPath = params.urlCacheFolder
        / ioPath(fileName + std::to_string(params.tempNameNumber) + ResourceKinds::kTemporarySuffix);
    descriptor.checkCrc = 0;
    descriptor.url = text;
    descriptor.extraText.clear();
    descriptor.initialized = 1;
    return descriptor;
}

const App::ResourceDescriptorBundle*
ResourceDescriptorPool::Impl::BundleOf(const std::set<const App::ResourceDescriptor*>& descriptors)
{
    // Keyed by the exact set of descriptor pointers, so equal sets return the same bundle and a
    // subset gets its own.
    auto found = bundles.find(descriptors);
    if (found == bundles.end())
        found = bundles.emplace(descriptors, App::ResourceDescriptorBundle(descriptors.begin(), descriptors.end())).first;
    return &found->second;
}

ResourceDescriptorPool::ResourceDescriptorPool(Params params)
    : d(std::make_unique<Impl>(std::move(params)))
{
}

ResourceDescriptorPool::~ResourceDescriptorPool() = default;

const App::ResourceDescriptorBundle* ResourceDescriptorPool::GetDescriptor(const std::set<ResourceId>& ids) const
{
    // Every id is checked before locking, so one bad id returns the empty bundle and nothing is
    // built even for the valid ids beside it.
    for (const ResourceId& id : ids) {
        if (!id.IsValid())
            return &EmptyBundle();
    }
    const std::lock_guard<std::mutex> lock(d->mutex);
    // An empty id set yields the bundle stored for the empty pointer set, which is empty too.
    std::set<const App::ResourceDescriptor*> descriptors;
    for (const ResourceId& id : ids) {
        auto found = d->byId.find(id);
        // Built before it is stored: a kind the table lacks leaves nothing half-made behind.
        if (found == d->byId.end())
            found = d->byId.emplace(id, d->BuildResourceDescriptor(id)).first;
        descriptors.insert(&found->second);
    }
    return d->BundleOf(descriptors);
}

const App::ResourceDescriptorBundle* ResourceDescriptorPool::GetDescriptor(const Networking::Url& url) const
{
    // An invalid address gets the shared empty bundle before the lock is taken.
    if (!url.isValid())
        return &EmptyBundle();
    const std::lock_guard<std::mutex> lock(d->mutex);
    const std::string key = url.toString();
    auto found = d->byUrl.find(key);
    if (found == d->byUrl.end())
        found = d->byUrl.emplace(key, d->BuildUrlResourceDescriptor(url)).first;
    // Each address has a one-descriptor bundle, found again through the same pointer set.
    return d->BundleOf({&found->second});
}

} // namespace Kaleon
