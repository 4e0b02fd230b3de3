#pragma once

#include "KaleonWorkspaceExport.h"

#include <chrono>
#include <functional>
#include <thread>

namespace Kaleon {

// The workers an end left to end alone: told to stop and waited for up to kEndBound, they were
// still blocked then, as in a file system that does not answer. Once it answers, such a worker
// goes on into what the process's end destroys (Qt's image readers, glog, the translations, the
// colour spaces), so the process must not destroy them while one is at work: an exit() on the
// thread that left a worker (main's return included) first ends the process at once with exit()'s
// status, its log files flushed, before any static object's end or exit handler, when one is
// still at work then; otherwise the workers left are joined and the exit goes on. The editor ends
// so sooner still, before its application object goes (EndIfAnyAtWork).
class KALEON_WORKSPACE_EXPORT StrayWorkers
{
public:
    // How long an end waits for a worker it told to stop before it leaves it.
    static constexpr std::chrono::seconds kEndBound{2};

    StrayWorkers() = delete;

    // Takes over worker, left blocked by an end; ended tells, on any thread, whether it has done
    // its last deed. Make the first call on the thread whose exit() ends the process (the GUI
    // thread).
    static void Leave(std::thread worker, std::function<bool()> ended);
    // Whether a worker left is still at work.
    static bool AnyAtWork();
    // While a worker left is at work: ends the process at once with status, the log files
    // flushed, nothing destroyed and no exit handler run. Otherwise joins the workers left and
    // returns.
    static void EndIfAnyAtWork(int status);
};

} // namespace Kaleon
