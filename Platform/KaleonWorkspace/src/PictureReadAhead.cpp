#include "Kaleon/PictureReadAhead.h"

#include "PictureFile_p.h"

#include <QDateTime>
#include <QFileInfo>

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
    QString path; // absolute
    qint64 size = 0;
    QDateTime modified;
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

PictureReadAhead::PictureReadAhead(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return;
    auto slot = std::make_shared<Slot>();
    slot->path = info.absoluteFilePath();
    slot->size = info.size();
    slot->modified = info.lastModified();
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

std::optional<PictureFile> TakePictureReadAhead(const QString& path)
{
    std::shared_ptr<PictureReadAhead::Slot> slot;
    {
        const std::lock_guard<std::mutex> lock(TheRegistry().mutex);
        slot = std::exchange(TheRegistry().current, nullptr);
    }
    if (!slot)
        return std::nullopt;
    const QFileInfo info(path);
    std::unique_lock<std::mutex> lock(slot->mutex);
    if (slot->path != info.absoluteFilePath()) {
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
    if (!info.isFile() || info.size() != slot->size || info.lastModified() != slot->modified)
        return std::nullopt;
    return file;
}

} // namespace Kaleon
