#include "PictureWork_p.h"

#include "StopOnExit_p.h"
#include "Util/QueuedCall.h"

#include "Kaleon/StrayWorkers.h"

#include <QObject>

#include <glog/logging.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace Kaleon {

struct PictureWork::Task
{
    explicit Task(quint64 id) : id(id) {}

    // The worker's last deed: nothing of the task is used by it after.
    void WorkerEnded()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            ended = true;
        }
        endedChanged.notify_all();
    }

    // Whether the worker ended by deadline.
    bool WaitForWorker(std::chrono::steady_clock::time_point deadline)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return endedChanged.wait_until(lock, deadline, [this] { return ended; });
    }

    bool Ended()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return ended;
    }

    // Joined once it has ended, so that no thread of the work runs on into exit() (a thread's own
    // end still runs Qt's and the C library's thread-local cleanup); left alone when it is blocked.
    static void Let(const std::shared_ptr<Task>& task, bool join)
    {
        if (!task->worker.joinable())
            return;
        if (join)
            task->worker.join();
        else
            StrayWorkers::Leave(std::move(task->worker), [task] { return task->Ended(); });
    }

    const quint64 id;
    // What the log says when the end gives the job up; empty when the end gives it up at once.
    Unfinished unfinished;
    std::atomic<bool> abandoned{false};
    // GUI thread only: its result came.
    bool delivered = false;
    std::mutex mutex;
    std::condition_variable endedChanged;
    bool ended = false;
    // GUI thread only; not joinable when the job ran on the GUI thread.
    std::thread worker;
};

// What a worker shares with the work to post its result: the receiver, until the end.
struct PictureWork::Link
{
    std::mutex mutex;
    QObject* receiver = nullptr;
    PictureWork* work = nullptr;
};

PictureWork::PictureWork(std::chrono::milliseconds endBound)
    : m_endBound(endBound), m_link(std::make_shared<Link>())
{
    m_link->receiver = new QObject;
    m_link->work = this;
    m_stopOnExit = std::make_unique<StopOnExit>([this] { End(); });
}

PictureWork::~PictureWork()
{
    m_stopOnExit.reset();
    End();
}

quint64 PictureWork::Start(Job job, std::string unfinished)
{
    if (unfinished.empty())
        return Start(std::move(job), Unfinished());
    return Start(std::move(job), [unfinished = std::move(unfinished)](bool) { return unfinished; });
}

quint64 PictureWork::Start(Job job, Unfinished unfinished)
{
    const quint64 id = ++m_last;
    if (m_ended)
        return id;
    // Those whose results came, or that were given up, are kept only until their workers end.
    m_tasks.erase(std::remove_if(m_tasks.begin(), m_tasks.end(),
                                 [](const std::shared_ptr<Task>& task) {
                                     if (!task->abandoned.load() || !task->Ended())
                                         return false;
                                     Task::Let(task, true);
                                     return true;
                                 }),
                  m_tasks.end());
    auto task = std::make_shared<Task>(id);
    task->unfinished = std::move(unfinished);
    m_tasks.push_back(task);
    // The worker holds the task, the link and the job: nothing the work's end destroys.
    auto run = [task, link = m_link, job = std::move(job)]() mutable {
        Done done = task->abandoned.load() ? Done() : job(task->abandoned);
        job = nullptr;
        Post(link, task, std::move(done));
        done = nullptr;
        task->WorkerEnded();
    };
    try {
        task->worker = std::thread(run);
    } catch (const std::system_error& error) {
        LOG(WARNING) << "Picture work runs on the GUI thread: " << error.what();
        run();
    }
    return id;
}

void PictureWork::Post(const std::shared_ptr<Link>& link, const std::shared_ptr<Task>& task, Done&& done)
{
    const std::lock_guard<std::mutex> lock(link->mutex);
    // Given up, or the work has ended: nobody wants it.
    if (link->receiver == nullptr || task->abandoned.load())
        return;
    // Annotated: Qt's queue orders the result after the job for ThreadSanitizer too.
    Util::InvokeQueued(
        link->receiver,
        [work = link->work, task, done = std::move(done)] {
            // Given up after it was posted.
            if (task->abandoned.load())
                return;
            task->delivered = true;
            work->Finished(task);
            if (done)
                done();
        },
        Qt::QueuedConnection);
}

void PictureWork::Finished(const std::shared_ptr<Task>& task)
{
    // It has posted this, its last deed but telling that it ended.
    Task::Let(task, true);
    m_tasks.erase(std::remove(m_tasks.begin(), m_tasks.end(), task), m_tasks.end());
}

void PictureWork::GiveUp(quint64 job)
{
    for (const std::shared_ptr<Task>& task : m_tasks) {
        if (task->id == job)
            task->abandoned.store(true);
    }
}

bool PictureWork::IsRunning(quint64 job) const
{
    return std::any_of(m_tasks.begin(), m_tasks.end(), [job](const std::shared_ptr<Task>& task) {
        return task->id == job && !task->delivered && !task->abandoned.load();
    });
}

int PictureWork::Workers() const
{
    return int(std::count_if(m_tasks.begin(), m_tasks.end(),
                             [](const std::shared_ptr<Task>& task) { return !task->Ended(); }));
}

void PictureWork::End()
{
    if (std::exchange(m_ended, true))
        return;
    // Those the person waits for run on within the bound; those given up before are not among them.
    std::vector<std::shared_ptr<Task>> awaited;
    for (const std::shared_ptr<Task>& task : m_tasks) {
        if (task->unfinished && !task->abandoned.load() && !task->delivered)
            awaited.push_back(task);
        else
            task->abandoned.store(true);
    }
    QObject* receiver = nullptr;
    {
        const std::lock_guard<std::mutex> lock(m_link->mutex);
        receiver = std::exchange(m_link->receiver, nullptr);
        m_link->work = nullptr;
    }
    // With the receiver go the results posted but not yet delivered.
    delete receiver;
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + m_endBound;
    // A quarter of the bound is left for them to stop once given up, and to take away what they
    // began (a save's temporary file).
    const auto giveUp = start + m_endBound * 3 / 4;
    std::vector<std::shared_ptr<Task>> givenUp;
    for (const std::shared_ptr<Task>& task : awaited) {
        if (!task->WaitForWorker(giveUp)) {
            task->abandoned.store(true);
            givenUp.push_back(task);
        }
    }
    int left = 0;
    for (const std::shared_ptr<Task>& task : m_tasks) {
        const bool ended = task->WaitForWorker(deadline);
        task->abandoned.store(true);
        Task::Let(task, ended);
        left += ended ? 0 : 1;
    }
    // Once their workers had the bound to stop: what they did by then is known.
    for (const std::shared_ptr<Task>& task : givenUp)
        LOG(WARNING) << task->unfinished(task->Ended());
    if (left > 0)
        LOG(WARNING) << left << " picture worker(s) did not stop in time and are left to end alone";
    m_tasks.clear();
}

} // namespace Kaleon
