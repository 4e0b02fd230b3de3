#pragma once

#include "DownloadEngineExport.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace App {

class IEventTracer;
class INetworkStateChecker;
class IPostProcessor;
class IResourceDownloader;
class IRemoteResourceScheduler;
class IValidator;

namespace Detail {
class Engine;
}

// Downloads scheduled resources on an event-loop thread of its own, over HTTPS (plain HTTP only
// to loopback addresses), with certificate verification and request timeouts. Each body is
// streamed to the resource's temporary file, placed, post-processed and validated under a
// staging name in the same folder, and renamed to its final path only once it has passed: a
// final path never holds a partial or unchecked file. Nothing downloaded is ever run.
//
// Two queues: the init queue's resources all finish, and their callbacks return, before any of
// the main queue's start. A resource already queued or in transfer is fetched once for every
// bundle that holds it. A QCoreApplication must exist while the engine runs.
class DOWNLOAD_ENGINE_EXPORT ResourceDownloadManager
{
public:
    struct Params
    {
        bool engineFlag1 = false; // carried for the caller, no effect here
        std::int64_t engineNumber = 0; // carried for the caller, no effect here
        bool engineFlag2 = false; // carried for the caller, no effect here
        bool engineFlag3 = false; // carried for the caller, no effect here
        // Sent with every request; a name or value holding CR, LF or NUL is dropped with a warning.
        std::map<std::string, std::string> headers;
        std::uint64_t maxDownloadBytes = std::uint64_t{4} << 30; // a descriptor's maxBytes may lower it
        int transferTimeoutMs = 30000; // without a byte moving
        // Besides the idle timeout, a server that keeps a transfer alive with a trickle is cut
        // off: each transfer ends within transferGraceMs plus its body's size (the final response's
        // announced length, else the cap) at minimumBytesPerSecond, 30 s for a small list, 94 s for a list
        // without a length and about 2 h for a 500 MB model.
        int transferGraceMs = 30000;
        std::uint64_t minimumBytesPerSecond = std::uint64_t{64} << 10;
    };

    struct Dependencies
    {
        std::shared_ptr<IEventTracer> tracer;
        std::shared_ptr<INetworkStateChecker> networkStateChecker;
        std::shared_ptr<IPostProcessor> postProcessor; // for resources with unpack 1
        std::shared_ptr<void> reserved1;
        std::shared_ptr<IResourceDownloader> downloader; // the network when empty
        std::shared_ptr<IValidator> validator; // for resources with checkCrc 1
        std::shared_ptr<void> reserved2;
    };

    ResourceDownloadManager();
    // Aborts.
    ~ResourceDownloadManager();
    ResourceDownloadManager(const ResourceDownloadManager&) = delete;
    ResourceDownloadManager& operator=(const ResourceDownloadManager&) = delete;

    // Once, before anything is scheduled.
    void init(const Params& params, const Dependencies& dependencies);
    std::shared_ptr<IRemoteResourceScheduler> getInitScheduler() const;
    std::shared_ptr<IRemoteResourceScheduler> getMainScheduler() const;

    // Stops every transfer, removes its temporary file and waits for the engine's thread; after it
    // returns no callback, validator or post-processor is called. Idempotent; nothing is done
    // after it. Called from a callback it cannot wait, and only stops the thread.
    void abort();
    void startEventLoopThread();
    // Waits until both queues are empty, then stops the thread.
    void joinEventLoopThread();
    // Without the thread: works through both queues on the calling thread, then returns.
    void processCurrentQueue();

private:
    std::shared_ptr<Detail::Engine> m_engine;
    std::shared_ptr<IRemoteResourceScheduler> m_initScheduler;
    std::shared_ptr<IRemoteResourceScheduler> m_mainScheduler;
};

} // namespace App
