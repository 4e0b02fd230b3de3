#include "Kaleon/PictureReadAhead.h"

#include "PictureFile_p.h"
#include "Tarsel/FileStamp.h"

#include <glog/logging.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace Kaleon {

class PictureReadAhead::Slot
{
public:
    // The regular file at path as it is now; empty for anything else.
    static std::optional<Tarsel::FileStamp> StateOf(const QByteArray& path)
    {
        std::optional<Tarsel::FileStamp> stamp = Tarsel::FileStamp::Of(path.constData());
        if (stamp && !stamp->regular)
            stamp.reset();
        return stamp;
    }

    // The file as it was when the read-ahead started.
    Tarsel::FileStamp state;
    std::thread worker;

    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    // False once the read-ahead is dropped: what the worker reads then goes at once.
    bool wanted = true;
    std::optional<PictureFile> result;

    // With mutex held.
    void drop()
    {
        wanted = false;
        result.reset();
    }
};

namespace {

struct Registry
{
    std::mutex mutex;
    std::shared_ptr<PictureReadAhead::Slot> current;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

PictureReadAhead::PictureReadAhead(const QByteArray& path)
{
    const std::optional<Tarsel::FileStamp> state = Slot::StateOf(path);
    if (!state)
        return;
    auto slot = std::make_shared<Slot>();
    slot->state = *state;
    try {
        slot->worker = std::thread([slot = slot.get(), path] {
            PictureFile file = ReadPictureFile(path);
            const std::lock_guard<std::mutex> lock(slot->mutex);
            if (slot->wanted)
                slot->result = std::move(file);
            slot->finished = true;
            slot->done.notify_all();
        });
    } catch (const std::system_error& error) {
        // Only a loss of time: the window reads the file itself.
        LOG(WARNING) << "The picture is not read ahead: " << error.what();
        return;
    }
    m_slot = slot;
    const std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    TheRegistry().current = std::move(slot);
}

PictureReadAhead::~PictureReadAhead()
{
    if (!m_slot)
        return;
    {
        const std::lock_guard<std::mutex> lock(TheRegistry().mutex);
        if (TheRegistry().current == m_slot)
            TheRegistry().current.reset();
    }
    {
        const std::lock_guard<std::mutex> lock(m_slot->mutex);
        m_slot->drop();
    }
    m_slot->worker.join();
}

std::optional<PictureFile> TakePictureReadAhead(const QByteArray& path)
{
    std::shared_ptr<PictureReadAhead::Slot> slot;
    {
        const std::lock_guard<std::mutex> lock(TheRegistry().mutex);
        slot = std::exchange(TheRegistry().current, nullptr);
    }
    if (!slot)
        return std::nullopt;
    // Another file, or this one changed since the read-ahead started: nothing to wait for.
    const bool same = PictureReadAhead::Slot::StateOf(path) == slot->state;
    std::unique_lock<std::mutex> lock(slot->mutex);
    if (!same) {
        slot->drop();
        return std::nullopt;
    }
    slot->done.wait(lock, [&slot] { return slot->finished; });
    std::optional<PictureFile> file = std::exchange(slot->result, std::nullopt);
    lock.unlock();
    // A refusal is worded again here, in the language now in use; a file changed since the
    // read-ahead started is read again.
    if (!file || !file->error.isEmpty() || file->image.isNull())
        return std::nullopt;
    if (PictureReadAhead::Slot::StateOf(path) != slot->state)
        return std::nullopt;
    return file;
}

} // namespace Kaleon
