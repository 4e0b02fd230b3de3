#pragma once

#include "KaleonWorkspaceExport.h"

#include "Kaleon/StrayWorkers.h"

#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kaleon {

class StopOnExit;

// The workspace window's work off the GUI thread (reads, decodes, averagings, saves, prints), each
// job on a worker of its own. A job's result comes back as a call on the GUI thread, unless the job
// was given up meanwhile or the work has ended. The end (End(), the destructor, or exit() on the GUI
// thread through StopOnExit) gives every job up, but for those the person waits for (a save, a
// print), which it lets run on for three quarters of endBound before it gives them up too, and
// waits for the workers at most endBound; then it logs what those given up leave undone. A worker
// still blocked then, as in a file system that does not answer, is left to end alone
// (StrayWorkers): it touches nothing of the work, as a job holds only values and state it shares,
// and posts nothing, and the process ends before it could run into what the process's end
// destroys. Make, use and end on the GUI thread.
class KALEON_WORKSPACE_EXPORT PictureWork
{
public:
    // Runs on the GUI thread once its job is done.
    using Done = std::function<void()>;
    // Runs on a worker. Once abandoned becomes true the job is given up: it should stop at its next
    // piece of work, and what it returns is dropped. It must hold only values and shared state, as
    // it may run on after its owner's end.
    using Job = std::function<Done(const std::atomic<bool>& abandoned)>;
    // What the log says (at warning level) of a job the person waits for that the end gave up all
    // the same, told whether its worker had ended by the end's bound. GUI thread.
    using Unfinished = std::function<std::string(bool ended)>;

    explicit PictureWork(std::chrono::milliseconds endBound = StrayWorkers::kEndBound);
    // Ends the work.
    ~PictureWork();
    PictureWork(const PictureWork&) = delete;
    PictureWork& operator=(const PictureWork&) = delete;

    // Starts job on a worker; returns its number, never 0. Should no thread start, the job runs at
    // once, and its result still comes later from the event loop. unfinished is empty for a job
    // the end gives up at once; else the job is one the person waits for (a save, a print), which
    // the end lets run on within its bound, and unfinished says what it left undone should the end
    // give it up all the same.
    quint64 Start(Job job, Unfinished unfinished = {});
    // As above, the log saying unfinished whatever the job did.
    quint64 Start(Job job, std::string unfinished);
    // The job is told to stop, and its result never comes. Unknown numbers are ignored.
    void GiveUp(quint64 job);
    // Whether the job's result is still to come.
    bool IsRunning(quint64 job) const;
    // The workers not yet ended, given up or not.
    int Workers() const;
    // Gives every job up, but those the person waits for, which it gives up only when they still
    // run at three quarters of the end bound; waits for the workers at most the bound, leaves those
    // still running then to StrayWorkers, and logs what the jobs given up so leave undone. No
    // result comes after. Later jobs are given up at once.
    void End();

private:
    struct Task;
    struct Link;

    // Any thread: posts what the job made to the GUI thread.
    static void Post(const std::shared_ptr<Link>& link, const std::shared_ptr<Task>& task, Done&& done);
    void Finished(const std::shared_ptr<Task>& task);

    const std::chrono::milliseconds m_endBound;
    std::shared_ptr<Link> m_link;
    std::vector<std::shared_ptr<Task>> m_tasks;
    quint64 m_last = 0;
    bool m_ended = false;
    std::unique_ptr<StopOnExit> m_stopOnExit;
};

} // namespace Kaleon
