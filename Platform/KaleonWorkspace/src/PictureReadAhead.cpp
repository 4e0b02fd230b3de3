#include "Kaleon/PictureReadAhead.h"
#include "Kaleon/StrayWorkers.h"

#include "PictureReadAhead_p.h"
#include "StopOnExit_p.h"
#include "Tarsel/FileStamp.h"

#include <glog/logging.h>

#include <chrono>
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
    // Set with wanted: the worker's read stops at its next piece of input.
    std::atomic<bool> abandoned{false};
    std::optional<PictureFile> result;

    // With mutex held.
    void drop()
    {
        wanted = false;
        abandoned = true;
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
    // Before the worker: nothing is left to undo if this fails.
    m_stopOnExit = std::make_unique<StopOnExit>([this] { Stop(); });
    try {
        // The worker holds the slot: it may be left to end alone, after its owner.
        slot->worker = std::thread([slot, path] {
            PictureFile file = ReadPictureFile(path, &slot->abandoned);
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
    {
        const std::lock_guard<std::mutex> lock(TheRegistry().mutex);
        TheRegistry().current = std::move(slot);
    }
}

PictureReadAhead::~PictureReadAhead()
{
    m_stopOnExit.reset();
    Stop();
}

bool PictureReadAhead::WaitUntilDone(std::chrono::milliseconds bound) const
{
    if (!m_slot)
        return false;
    std::unique_lock<std::mutex> lock(m_slot->mutex);
    return m_slot->done.wait_for(lock, bound, [this] { return m_slot->finished; });
}

void PictureReadAhead::Stop()
{
    if (!m_slot || !m_slot->worker.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(TheRegistry().mutex);
        if (TheRegistry().current == m_slot)
            TheRegistry().current.reset();
    }
    std::unique_lock<std::mutex> lock(m_slot->mutex);
    m_slot->drop();
    if (m_slot->done.wait_for(lock, StrayWorkers::kEndBound, [this] { return m_slot->finished; })) {
        lock.unlock();
        m_slot->worker.join();
        return;
    }
    lock.unlock();
    LOG(WARNING) << "The picture read ahead did not stop in time and is left to end alone";
    StrayWorkers::Leave(std::move(m_slot->worker), [slot = m_slot] {
        const std::lock_guard<std::mutex> lock(slot->mutex);
        return slot->finished;
    });
}

std::shared_ptr<PictureReadAhead::Slot> TakePictureReadAhead()
{
    const std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    return std::exchange(TheRegistry().current, nullptr);
}

namespace {

// What slot holds for path, if it holds it and may be used; empty otherwise, and the slot is
// dropped when it reads another file or the caller gives up.
std::optional<PictureFile> ReadAhead(PictureReadAhead::Slot& slot, const QByteArray& path,
                                     const std::atomic<bool>* abandoned)
{
    // Another file, or this one changed since the read-ahead started: nothing to wait for.
    const bool same = PictureReadAhead::Slot::StateOf(path) == slot.state;
    std::unique_lock<std::mutex> lock(slot.mutex);
    if (!same) {
        slot.drop();
        return std::nullopt;
    }
    // The worker tells when it is done, not when the caller gives up: that is looked at often.
    while (!slot.finished) {
        if (abandoned != nullptr && abandoned->load()) {
            slot.drop();
            return std::nullopt;
        }
        slot.done.wait_for(lock, std::chrono::milliseconds(20));
    }
    std::optional<PictureFile> file = std::exchange(slot.result, std::nullopt);
    lock.unlock();
    // A read given up has neither a picture nor a refusal; a file changed since the read-ahead
    // started is read again.
    if (!file || (file->image.isNull() && !file->reword))
        return std::nullopt;
    if (PictureReadAhead::Slot::StateOf(path) != slot.state)
        return std::nullopt;
    // The read-ahead may have begun before the interface's language was set.
    if (file->reword)
        file->error = file->reword();
    return file;
}

} // namespace

std::optional<PictureFile> TakeDonePictureReadAhead(std::shared_ptr<PictureReadAhead::Slot>& readAhead,
                                                    const QByteArray& path)
{
    if (!readAhead)
        return std::nullopt;
    {
        const std::lock_guard<std::mutex> lock(readAhead->mutex);
        if (!readAhead->finished)
            return std::nullopt;
    }
    return ReadAhead(*std::exchange(readAhead, nullptr), path, nullptr);
}

PictureFile ReadPictureFile(const QByteArray& path, const std::shared_ptr<PictureReadAhead::Slot>& readAhead,
                            const std::atomic<bool>* abandoned)
{
    if (readAhead) {
        if (std::optional<PictureFile> file = ReadAhead(*readAhead, path, abandoned))
            return std::move(*file);
    }
    return ReadPictureFile(path, abandoned);
}

} // namespace Kaleon
