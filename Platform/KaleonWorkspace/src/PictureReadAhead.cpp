#include "Kaleon/PictureReadAhead.h"

#include "PictureFile_p.h"

#include <glog/logging.h>

#include <sys/stat.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace Kaleon {

class PictureReadAhead::Slot
{
public:
    // What tells one state of a file from another: a file written again in place changes its
    // time of change (which no one can set back), one put in its place by a new name has another
    // inode. Size and time of modification alone are kept by "cp -p", "rsync -t" and archives.
    struct FileState
    {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};

        bool operator==(const FileState& other) const
        {
            return device == other.device && inode == other.inode && size == other.size &&
                   modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
                   changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
        }
        bool operator!=(const FileState& other) const { return !(*this == other); }
    };

    // The state of the regular file at path; empty for anything else.
    static std::optional<FileState> StateOf(const QByteArray& path)
    {
        struct stat status{};
        if (::stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
            return std::nullopt;
        return FileState{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
    }

    // The file as it was when the read-ahead started.
    FileState state;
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
    const std::optional<Slot::FileState> state = Slot::StateOf(path);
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
