#pragma once

#include "App/IRemoteResource.h"
#include "App/IRemoteResourceScheduler.h"
#include "App/ResourceDownloadManager.h"

#include <QObject>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QThread;

namespace Util {
class StopOnExit;
}

namespace App::Detail {

class Engine;
class RemoteResource;
class Worker;

enum class QueueKind
{
    Init,
    Main,
};

// The work for one descriptor, shared by every bundle that holds it while it is queued or running.
struct Job
{
    enum class Status
    {
        Pending,
        Running,
        Ready,
        Failed,
    };

    const ResourceDescriptor* descriptor = nullptr;
    Status status = Status::Pending;
    std::vector<RemoteResource*> resources;
};

class RemoteResource final : public IRemoteResource
{
public:
    RemoteResource(Engine& engine, const ResourceDescriptorBundle* bundle);
    ~RemoteResource() override;

    State state() const override;
    const ResourceDescriptorBundle* bundle() const override { return m_bundle; }
    void addListener(const std::shared_ptr<IListener>& listener) override;

private:
    friend class Engine;

    Engine& m_engine;
    const ResourceDescriptorBundle* const m_bundle;
    // Guarded by the engine's mutex.
    State m_state;
    std::size_t m_unfinished = 0;
    bool m_failed = false;
    std::vector<std::weak_ptr<IListener>> m_listeners;
};

// A state to hand to one listener, outside every lock.
struct Delivery
{
    std::weak_ptr<IRemoteResource::IListener> listener;
    IRemoteResource::State state;
    const ResourceDescriptorBundle* bundle = nullptr;
};

class Engine final : public std::enable_shared_from_this<Engine>
{
public:
    Engine();
    ~Engine();

    void Init(const ResourceDownloadManager::Params& params, const ResourceDownloadManager::Dependencies& dependencies);
    IRemoteResource* Schedule(const ResourceDescriptorBundle* bundle, QueueKind queue);
    void AddListener(RemoteResource& resource, const std::shared_ptr<IRemoteResource::IListener>& listener);
    IRemoteResource::State StateOf(const RemoteResource& resource) const;

    void Abort();
    void StartThread();
    void JoinThread();
    void ProcessOnCallingThread();

    bool aborted() const { return m_aborted.load(); }
    const ResourceDownloadManager::Params& params() const { return m_params; }
    const ResourceDownloadManager::Dependencies& dependencies() const { return m_dependencies; }

    // For the worker, on the thread it lives on.
    std::shared_ptr<Job> TakeNextJob();
    std::vector<Delivery> TakeDeliveries();
    void Started(const std::shared_ptr<Job>& job);
    void Finished(const std::shared_ptr<Job>& job, bool ready);
    bool Idle() const;
    bool joinRequested() const;
    // The worker's last step on its thread, under the engine's lock: what it did is then ordered
    // before Reap deletes it for ThreadSanitizer too, which cannot see Qt's own locks.
    void WorkerLeft();
    // Hands the states to their listeners unless the engine was aborted.
    void Deliver(const std::vector<Delivery>& deliveries) const;

private:
    void Post();
    // Waits for the thread to end and releases it with the worker.
    void Reap();
    void SetState(RemoteResource& resource, std::int32_t code, std::vector<Delivery>& deliveries);

    ResourceDownloadManager::Params m_params;
    ResourceDownloadManager::Dependencies m_dependencies;
    std::atomic<bool> m_aborted{false};

    mutable std::mutex m_mutex;
    std::deque<std::shared_ptr<Job>> m_initQueue;
    std::deque<std::shared_ptr<Job>> m_mainQueue;
    std::map<const ResourceDescriptor*, std::shared_ptr<Job>> m_activeJobs;
    std::shared_ptr<Job> m_current;
    std::vector<std::unique_ptr<RemoteResource>> m_resources;
    std::vector<Delivery> m_deliveries;
    bool m_joinRequested = false;
    Worker* m_worker = nullptr;
    QThread* m_thread = nullptr;
    // Aborts when the thread that started the engine's thread ends by exit() (Qt's, on a lost X
    // connection): the thread logs and uses Qt, whose static objects exit() destroys.
    std::unique_ptr<Util::StopOnExit> m_stopOnExit;
};

class Scheduler final : public IRemoteResourceScheduler
{
public:
    Scheduler(std::weak_ptr<Engine> engine, QueueKind queue);
    ~Scheduler() override;
    IRemoteResource* schedule(const ResourceDescriptorBundle* bundle, std::int32_t priority,
                              std::int32_t flags) override;

private:
    const std::weak_ptr<Engine> m_engine;
    const QueueKind m_queue;
};

// Runs the jobs one at a time, on the thread it lives on.
class Worker final : public QObject
{
public:
    explicit Worker(Engine& engine);
    ~Worker() override;

    void Pump();
    // Stops the transfer in progress and releases the network, on the worker's thread.
    void Shutdown();
    // Called whenever the worker finds both queues empty.
    std::function<void()> onIdle;

private:
    void Run(const std::shared_ptr<Job>& job);
    void Downloaded(const std::shared_ptr<Job>& job, const std::string& error);
    bool Place(const ResourceDescriptor& descriptor);
    void Fail(const std::shared_ptr<Job>& job, const std::string& reason);
    IResourceDownloader& Downloader();

    Engine& m_engine;
    std::unique_ptr<IResourceDownloader> m_network;
    std::shared_ptr<Job> m_transfer;
};

} // namespace App::Detail
