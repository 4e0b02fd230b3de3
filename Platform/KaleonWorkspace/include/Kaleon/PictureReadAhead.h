#pragma once

#include "KaleonWorkspaceExport.h"

#include <QByteArray>

#include <chrono>
#include <memory>

namespace Kaleon {

class StopOnExit;

// Reads and decodes a picture on a worker thread while the program sets itself up, so that
// the workspace window, when it opens the same file, finds the pixels ready or under way instead
// of decoding them again. One read-ahead at a time in the process: the first file the window
// opens takes it (its own worker waiting for this one if it is not done) or, when it is another
// file, drops it; an open given up while it waits drops it too. What was read ahead, the picture
// or why it is refused (worded in the language in use when the window takes it), is used only
// when the file is still the one it was when the read-ahead started (its device and inode) with
// the same size and times of modification and of change (to the nanosecond); otherwise the
// window reads the file again. Only a regular file is read ahead.
// Construct and destroy on the GUI thread; the destructor, or an exit() on that thread, drops
// the read and waits for the worker, which stops at its next piece of input, at most
// StrayWorkers::kEndBound: one still blocked then in a file system is left to StrayWorkers.
class KALEON_WORKSPACE_EXPORT PictureReadAhead
{
public:
    // path: the name as the file system has it (bytes), which need not be valid text in the
    // locale's encoding; the window finds the read-ahead when it opens the file by those bytes.
    explicit PictureReadAhead(const QByteArray& path);
    ~PictureReadAhead();
    PictureReadAhead(const PictureReadAhead&) = delete;
    PictureReadAhead& operator=(const PictureReadAhead&) = delete;

    // Whether the worker has read the picture (or given up), waiting for it at most bound; false
    // when nothing is read ahead.
    bool WaitUntilDone(std::chrono::milliseconds bound) const;

    // The worker's state, shared with the workspace window's side; defined in the source.
    class Slot;

private:
    // Drops the read and waits for the worker.
    void Stop();

    std::shared_ptr<Slot> m_slot;
    // Qt may end the process by exit() with the read-ahead left as it is.
    std::unique_ptr<StopOnExit> m_stopOnExit;
};

} // namespace Kaleon
