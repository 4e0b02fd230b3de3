/*
 * Holds the download engine's shared state and the worker that does the transfers on one
 * event-loop thread. Schedule turns each descriptor of a bundle into a Job, shared by every bundle
 * that asks for the same descriptor while it is active. The Job waits on the init or main queue,
 * and each RemoteResource counts its unfinished jobs. Worker::Pump first delivers pending
 * callbacks, then takes exactly one job. Run either reuses the existing file or starts a transfer,
 * whose completion comes back queued to Downloaded, then Place, then Finished. Finished updates
 * every resource of the job, delivers their callbacks outside the mutex and posts the next Pump.
 * Abort, JoinThread and ProcessOnCallingThread decide where and when the worker is shut down.
 */
#include "Engine_p.h"

#include "App/FileFunctions.h"
#include "App/IEventTracer.h"
#include "App/INetworkStateChecker.h"
#include "App/IPostProcessor.h"
#include "App/IValidator.h"
#include "NetworkDownloader_p.h"
#include "Util/QueuedCall.h"
#include "Util/StopOnExit.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QUrl>

#include <glog/logging.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

namespace App::Detail {

namespace {

// Addresses may carry tokens in their query; logs and traces get the rest only.
std::string LoggedAddress(const std::string& url)
{
    return QUrl(QString::fromStdString(url))
        .toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
        .toStdString();
}

bool RenameFile(const ioPath& from, const ioPath& to)
{
    std::error_code error;
    // The error_code overload never throws. Within one file system the rename replaces an existing
    // target in a single step.
    std::filesystem::rename(from.utf8string(), to.utf8string(), error);
    return !error;
}

bool IsTerminal(std::int32_t code)
{
    return code == IRemoteResource::Ready || code == IRemoteResource::Failed;
}

void Trace(const Engine& engine, IEventTracer::Event event, std::string text)
{
    // Without a tracer nothing is recorded; the two numeric fields of the record are always 0
    // here.
    if (const auto& tracer = engine.dependencies().tracer)
        tracer->trace(event, IEventTracer::TraceRecord{0, 0, std::move(text)});
}

} // namespace

RemoteResource::RemoteResource(Engine& engine, const ResourceDescriptorBundle* bundle)
    : m_engine(engine)
    , m_bundle(bundle)
{
}

RemoteResource::~RemoteResource() = default;

IRemoteResource::State RemoteResource::state() const
{
    return m_engine.StateOf(*this);
}

void RemoteResource::addListener(const std::shared_ptr<IListener>& listener)
{
    // A null listener is ignored. Listeners are held weakly (SetState drops expired ones), so the
    // resource does not keep them alive.
    if (listener)
        m_engine.AddListener(*this, listener);
}

Engine::Engine() = default;

Engine::~Engine()
{
    // Waits for an abort of the exit stop under way.
    m_stopOnExit.reset();
    // Abort stops and joins the thread before the members it uses are destroyed.
    Abort();
}

void Engine::Init(const ResourceDownloadManager::Params& params,
                  const ResourceDownloadManager::Dependencies& dependencies)
{
    // The params are copied whole, then the headers are rebuilt from the caller's map, keeping
    // only acceptable ones.
    m_params = params;
    m_params.headers.clear();
    for (const auto& [name, value] : params.headers) {
        // The string is built with an explicit length of 3 so that NUL is part of the set; a plain
        // literal would stop at it. Example: the value "a\r\nX: y" or an empty name is dropped.
        const std::string forbidden("\r\n\0", 3);
        if (name.empty() || name.find_first_of(forbidden) != std::string::npos
            || value.find_first_of(forbidden) != std::string::npos) {
            // The value may identify the user: never log it.
            LOG(WARNING) << "Dropped a request header with a line break or NUL in its name or value";
            continue;
        }
        m_params.headers.emplace(name, value);
    }
    m_dependencies = dependencies;
}

IRemoteResource::State Engine::StateOf(const RemoteResource& resource) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return resource.m_state;
}

IRemoteResource* Engine::Schedule(const ResourceDescriptorBundle* bundle, QueueKind queue)
{
    RemoteResource* resource = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Every call makes a resource, even with a null bundle or after abort. The engine keeps it
        // in m_resources for its whole life, so the returned pointer stays valid.
        resource = m_resources.emplace_back(std::make_unique<RemoteResource>(*this, bundle)).get();
        if (!m_aborted && bundle) {
            for (const ResourceDescriptor* descriptor : *bundle) {
                if (!descriptor) {
                    // A null descriptor is not counted, but it makes the resource end Failed once
                    // its other jobs finish.
                    resource->m_failed = true;
                    continue;
                }
                // A descriptor that already has an active job is not queued again; the resource is
                // added to that job, so the file is fetched once for both bundles.
                std::shared_ptr<Job>& job = m_activeJobs[descriptor];
                const bool fresh = !job;
                if (fresh) {
                    job = std::make_shared<Job>();
                    job->descriptor = descriptor;
                }
                job->resources.push_back(resource);
                ++resource->m_unfinished;
                // A pending job asked for by the init queue moves up to it.
                if (fresh || (queue == QueueKind::Init && job->status == Job::Status::Pending))
                    (queue == QueueKind::Init ? m_initQueue : m_mainQueue).push_back(job);
            }
        }
        // Nothing was counted for an empty or null bundle, after abort, or when every descriptor
        // is null. The resource is then Failed at once with no delivery; a listener added later
        // hears of it through AddListener.
        if (resource->m_unfinished == 0) {
            resource->m_state.code = IRemoteResource::Failed;
            return resource;
        }
    }
    // Post is called after the lock is released, because Post takes the same non-recursive mutex
    // itself.
    Post();
    return resource;
}

void Engine::AddListener(RemoteResource& resource, const std::shared_ptr<IRemoteResource::IListener>& listener)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        resource.m_listeners.push_back(listener);
        // A resource that has not finished will tell this listener of its changes through
        // SetState. A finished one gets a single delivery of its final state here.
        if (!IsTerminal(resource.m_state.code))
            return;
        m_deliveries.push_back(Delivery{listener, resource.m_state, resource.m_bundle});
    }
    Post();
}

void Engine::Post()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Without a worker nothing is posted. Jobs scheduled before the thread exists are picked up by
    // the Post that follows StartThread or ProcessOnCallingThread.
    if (Worker* worker = m_worker)
        Util::InvokeQueued(worker, [worker]() { worker->Pump(); }, Qt::QueuedConnection);
}

// The caller holds m_mutex. Deliveries are only collected here and handed out after the lock is
// released, so a listener may schedule or add listeners without deadlocking.
void Engine::SetState(RemoteResource& resource, std::int32_t code, std::vector<Delivery>& deliveries)
{
    resource.m_state.code = code;
    auto& listeners = resource.m_listeners;
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(), [](const auto& l) { return l.expired(); }),
                    listeners.end());
    for (const auto& listener : listeners)
        deliveries.push_back(Delivery{listener, resource.m_state, resource.m_bundle});
}

std::shared_ptr<Job> Engine::TakeNextJob()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Only one job runs at a time; the next is taken once Finished clears m_current.
    if (m_current || m_aborted)
        return nullptr;
    // The init queue drains first: the main queue's validation needs what its callbacks register.
    for (auto* queue : {&m_initQueue, &m_mainQueue}) {
        while (!queue->empty()) {
            std::shared_ptr<Job> job = std::move(queue->front());
            queue->pop_front();
            if (job->status != Job::Status::Pending)
                continue;
            job->status = Job::Status::Running;
            m_current = job;
            return job;
        }
    }
    return nullptr;
}

std::vector<Delivery> Engine::TakeDeliveries()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return std::exchange(m_deliveries, {});
}

void Engine::Started(const std::shared_ptr<Job>& job)
{
    std::vector<Delivery> deliveries;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (RemoteResource* resource : job->resources) {
            // Only resources still Queued move to Downloading. A resource made of several jobs is
            // Downloading from its first job's start until it ends.
            if (resource->m_state.code == IRemoteResource::Queued)
                SetState(*resource, IRemoteResource::Downloading, deliveries);
        }
    }
    Deliver(deliveries);
}

void Engine::Finished(const std::shared_ptr<Job>& job, bool ready)
{
    std::vector<Delivery> deliveries;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        job->status = ready ? Job::Status::Ready : Job::Status::Failed;
        const auto active = m_activeJobs.find(job->descriptor);
        // The map entry is removed only if it still points at this job. A later schedule of the
        // same descriptor then makes a fresh job and downloads again.
        if (active != m_activeJobs.end() && active->second == job)
            m_activeJobs.erase(active);
        if (m_current == job)
            m_current.reset();
        for (RemoteResource* resource : job->resources) {
            resource->m_failed = resource->m_failed || !ready;
            // Example: a resource of three jobs reaches a final state only on the third Finished,
            // and is Failed if any of the three failed.
            if (--resource->m_unfinished == 0)
                SetState(*resource, resource->m_failed ? IRemoteResource::Failed : IRemoteResource::Ready, deliveries);
        }
    }
    // Callbacks run before the next job is taken, so what they schedule on the init queue comes
    // before the main queue.
    Deliver(deliveries);
    Post();
}

bool Engine::Idle() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // m_activeJobs also holds jobs still waiting in a queue, so idle means both queues are
    // drained.
    return !m_current && m_deliveries.empty() && m_activeJobs.empty();
}

bool Engine::joinRequested() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_joinRequested;
}

void Engine::Deliver(const std::vector<Delivery>& deliveries) const
{
    for (const Delivery& delivery : deliveries) {
        // Checked before each callback, so after an abort no further listener is called, even
        // within one batch.
        if (m_aborted)
            return;
        if (const auto listener = delivery.listener.lock()) {
            try {
                listener->notify(delivery.state, delivery.bundle);
            } catch (const std::exception& error) {
                LOG(ERROR) << "A resource callback failed: " << error.what();
            }
        }
    }
}

void Engine::StartThread()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Does nothing if a thread or a calling-thread worker already exists, after abort, or
        // while the process is ending.
        if (m_thread || m_worker || m_aborted || Util::StopOnExit::Ending())
            return;
        if (!m_stopOnExit)
            m_stopOnExit = std::make_unique<Util::StopOnExit>([this] { Abort(); });
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("ResourceDownloads"));
        m_worker = new Worker(*this);
        // The worker is moved before the thread starts, so every Pump runs on the new thread. The
        // Post after start catches work scheduled earlier.
        m_worker->moveToThread(m_thread);
    }
    m_thread->start();
    Post();
}

void Engine::Reap()
{
    Worker* worker = nullptr;
    QThread* thread = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // On the engine's own thread the thread cannot wait for itself; the owner's later Reap
        // does it.
        if (m_thread == QThread::currentThread())
            return;
        worker = std::exchange(m_worker, nullptr);
        thread = std::exchange(m_thread, nullptr);
    }
    // The wait happens without the lock, because a Pump still running on the thread takes the
    // mutex.
    if (thread)
        thread->wait();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_joinRequested = false;
    }
    // The worker released the network and left its thread before the thread ended.
    delete worker;
    delete thread;
}

void Engine::WorkerLeft()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
}

void Engine::JoinThread()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread || m_thread == QThread::currentThread())
            return;
        // The flag is set and a Pump posted, so an engine already idle still reaches the join
        // branch in Pump and leaves its thread. Reap then waits.
        m_joinRequested = true;
    }
    Post();
    Reap();
}

void Engine::Abort()
{
    // Set first, so Pump, Run, Place and Deliver stop at their next check while the shutdown
    // proceeds.
    m_aborted = true;
    // The worker may be inside an extraction: it only takes the shutdown below once that returns.
    if (const auto& postProcessor = m_dependencies.postProcessor)
        postProcessor->abort();
    Worker* worker = nullptr;
    QThread* thread = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        worker = m_worker;
        thread = m_thread;
    }
    // From a callback on the engine's thread this cannot block on itself: it shuts down inline and
    // lets the thread end. The owner's Reap later deletes the worker and the thread.
    if (thread && thread == QThread::currentThread()) {
        // From a callback: stop here; the owner's thread waits for the rest.
        worker->Shutdown();
        thread->quit();
        return;
    }
    if (thread && thread->isRunning()) {
        // A blocking queued call runs the shutdown on the worker's thread, where its network
        // objects live, and returns only once the worker has left that thread. The worker can then
        // be deleted from here.
        Util::InvokeQueued(worker, [this, worker]() {
            worker->Shutdown();
            worker->moveToThread(nullptr);
            WorkerLeft();
            QThread::currentThread()->quit();
        }, Qt::BlockingQueuedConnection);
    } else if (worker && worker->thread() == QThread::currentThread()) {
        worker->Shutdown();
    }
    Reap();
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Queues and jobs are dropped but the resources are kept, so pointers handed out earlier stay
    // valid. A second call finds no worker or thread and only clears again.
    m_initQueue.clear();
    m_mainQueue.clear();
    m_activeJobs.clear();
    m_deliveries.clear();
    m_current.reset();
}

void Engine::ProcessOnCallingThread()
{
    Worker* worker = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_thread || m_worker || m_aborted) {
            LOG(WARNING) << "The download queues are already being worked through";
            return;
        }
        // The worker is created on the calling thread, so Post's queued calls are run by the loop
        // below.
        worker = m_worker = new Worker(*this);
    }
    QEventLoop loop;
    // Pump calls onIdle once both queues and the pending deliveries are empty, which ends exec().
    worker->onIdle = [&loop]() { loop.quit(); };
    Post();
    loop.exec();
    worker->Shutdown();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_worker = nullptr;
    }
    delete worker;
}

Scheduler::Scheduler(std::weak_ptr<Engine> engine, QueueKind queue)
    : m_engine(std::move(engine))
    , m_queue(queue)
{
}

Scheduler::~Scheduler() = default;

IRemoteResource* Scheduler::schedule(const ResourceDescriptorBundle* bundle, std::int32_t, std::int32_t)
{
    const std::shared_ptr<Engine> engine = m_engine.lock();
    // Priority and flags are ignored. Once the engine is destroyed the weak pointer is empty and
    // the result is null.
    return engine ? engine->Schedule(bundle, m_queue) : nullptr;
}

Worker::Worker(Engine& engine)
    : m_engine(engine)
{
}

Worker::~Worker() = default;

void Worker::Pump()
{
    if (m_engine.aborted())
        return;
    // Callbacks from AddListener are delivered before the next job is taken.
    m_engine.Deliver(m_engine.TakeDeliveries());
    if (const std::shared_ptr<Job> job = m_engine.TakeNextJob())
        return Run(job);
    if (!m_engine.Idle())
        return;
    if (onIdle)
        onIdle();
    // Only a worker on its own thread leaves it on join. A worker living on the application's
    // thread is never moved.
    if (m_engine.joinRequested() && thread() != QCoreApplication::instance()->thread()) {
        Shutdown();
        QThread* own = thread();
        moveToThread(nullptr);
        m_engine.WorkerLeft();
        own->quit();
    }
}

void Worker::Shutdown()
{
    // After cancel the completion is not called, so the temporary file of the transfer in flight
    // is removed here instead.
    if (m_network)
        m_network->cancel();
    if (m_transfer) {
        removeFile(m_transfer->descriptor->temporaryPath);
        m_transfer.reset();
    }
    // The access manager belongs to this thread: release it here.
    m_network.reset();
}

IResourceDownloader& Worker::Downloader()
{
    // An injected downloader takes precedence. Otherwise a network downloader is made lazily on
    // the worker's thread and owned by the worker.
    if (const auto& injected = m_engine.dependencies().downloader)
        return *injected;
    if (!m_network)
        m_network = std::make_unique<NetworkDownloader>();
    return *m_network;
}

void Worker::Run(const std::shared_ptr<Job>& job)
{
    const ResourceDescriptor& descriptor = *job->descriptor;
    const auto& dependencies = m_engine.dependencies();
    // Example: with engineSwitch 1, an existing localPath and checkCrc 0, the job is Ready without
    // the network. With checkCrc 1 and no validator it is downloaded again.
    if (descriptor.engineSwitch == 1 && fileExists(descriptor.localPath)) {
        if (descriptor.checkCrc != 1)
            return m_engine.Finished(job, true);
        if (dependencies.validator) {
            if (m_engine.aborted())
                return;
            // A file at its final path was accepted when it arrived; only a known mismatch
            // (not a missing list, as when offline) sends it back to the network.
            if (dependencies.validator->validate(&descriptor) != IValidator::Mismatch)
                return m_engine.Finished(job, true);
        }
    }
    // Offline, or a refused address, fails the job before any state moves to Downloading.
    if (dependencies.networkStateChecker && !dependencies.networkStateChecker->isOnline())
        return Fail(job, "offline");
    if (!IsAllowedAddress(QUrl(QString::fromStdString(descriptor.url), QUrl::StrictMode)))
        return Fail(job, "refused address: only https, or http to a loopback address");

    m_engine.Started(job);
    removeFile(descriptor.temporaryPath);
    Trace(m_engine, IEventTracer::Event::DownloadStarted, LoggedAddress(descriptor.url));
    m_transfer = job;
    const auto& params = m_engine.params();
    IResourceDownloader::Request request{descriptor.url, descriptor.temporaryPath, params.headers,
                                         params.maxDownloadBytes, params.transferTimeoutMs, params.transferGraceMs,
                                         params.minimumBytesPerSecond};
    // Example: with the default 4 GiB cap, a descriptor maxBytes of 10 MB lowers the cap to 10 MB,
    // and 0 keeps 4 GiB.
    if (descriptor.maxBytes != 0)
        request.maxBytes = std::min(request.maxBytes, descriptor.maxBytes);
    Downloader().start(request, [this, job](const std::string& error) {
        // Never re-entered from inside start().
        Util::InvokeQueued(this, [this, job, error]() { Downloaded(job, error); }, Qt::QueuedConnection);
    });
}

void Worker::Downloaded(const std::shared_ptr<Job>& job, const std::string& error)
{
    // Cleared first, so a later Shutdown does not try to remove this job's temporary file again.
    m_transfer.reset();
    const ResourceDescriptor& descriptor = *job->descriptor;
    if (m_engine.aborted() || !error.empty()) {
        removeFile(descriptor.temporaryPath);
        // After an abort the file is removed but the job is not failed, so no callback runs.
        if (!m_engine.aborted())
            Fail(job, error);
        return;
    }
    if (!Place(descriptor))
        return Fail(job, "the download was not accepted");
    Trace(m_engine, IEventTracer::Event::ResourceReady, LoggedAddress(descriptor.url));
    m_engine.Finished(job, true);
}

bool Worker::Place(const ResourceDescriptor& descriptor)
{
    const auto& dependencies = m_engine.dependencies();
    // Post-processing and validation work on a staging name beside the final file, so that the
    // final path only ever holds a checked file.
    ResourceDescriptor staged = descriptor;
    // Example: localPath "a/m.bin" is staged as "a/m.bin.part". When receivedPath equals
    // localPath, the body goes straight to the staging name. A separate receivedPath keeps its own
    // name, and the post-processor writes "a/m.bin.part" from it.
    staged.localPath = descriptor.localPath + ioPath(".part");
    if (descriptor.receivedPath == descriptor.localPath)
        staged.receivedPath = staged.localPath;
    // Removes a staging file left from an earlier attempt.
    removeFile(staged.localPath);
    if (!RenameFile(descriptor.temporaryPath, staged.receivedPath)) {
        removeFile(descriptor.temporaryPath);
        return false;
    }
    const auto discard = [&staged]() {
        removeFile(staged.localPath);
        removeFile(staged.receivedPath);
        return false;
    };
    if (descriptor.unpack == 1) {
        if (!dependencies.postProcessor || m_engine.aborted()
            || dependencies.postProcessor->process(&staged) != IPostProcessor::Done)
            return discard();
        // The raw download is no longer needed once the staged final file is made.
        removeFile(staged.receivedPath);
    }
    if (descriptor.checkCrc == 1) {
        if (!dependencies.validator || m_engine.aborted())
            return discard();
        const IValidator::Result result = dependencies.validator->validate(&staged);
        if (result != IValidator::Match) {
            LOG(WARNING) << "Rejected the download of " << LoggedAddress(descriptor.url) << ": validation result "
                         << result;
            return discard();
        }
    }
    // Only a file that passed both steps reaches the final path, in one rename within the same
    // folder.
    if (!RenameFile(staged.localPath, descriptor.localPath))
        return discard();
    return true;
}

void Worker::Fail(const std::shared_ptr<Job>& job, const std::string& reason)
{
    // Only the address without query or user info is logged; the reason comes from the downloader
    // or the checks above.
    LOG(WARNING) << "Download of " << LoggedAddress(job->descriptor->url) << " failed: " << reason;
    Trace(m_engine, IEventTracer::Event::DownloadFailed, LoggedAddress(job->descriptor->url));
    m_engine.Finished(job, false);
}

} // namespace App::Detail
