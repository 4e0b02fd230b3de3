#include "Util/NativeFileName.h"

#include <QFile>

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Util {

std::optional<QString> NativeNameAsText(const QByteArray& native)
{
    QString name = QFile::decodeName(native);
    if (QFile::encodeName(name) != native)
        return std::nullopt;
    return name;
}

OpenOutcome OpenRegularFile(QFile& file, const QByteArray& native, std::chrono::steady_clock::time_point leaseDeadline)
{
    // What is plainly no regular file is not opened at all: some devices act on an open.
    struct stat status{};
    if (::stat(native.constData(), &status) != 0)
        return OpenOutcome::Failed;
    if (!S_ISREG(status.st_mode))
        return OpenOutcome::NotRegular;
    // The name may have come to stand for something else since: the open must not wait, and the
    // descriptor tells what was opened.
    int descriptor = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    // A lease another program holds on the file (a file server's) is being broken: its holder has
    // the system's lease-break time to let go, which a plain open waits for.
    const bool unbounded = leaseDeadline == std::chrono::steady_clock::time_point::max();
    if (descriptor < 0 && errno == EWOULDBLOCK && unbounded)
        descriptor = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    // Its holder lets go in a moment when it answers at all; a plain open could not be given up.
    while (descriptor < 0 && errno == EWOULDBLOCK && std::chrono::steady_clock::now() < leaseDeadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        descriptor = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    }
    if (descriptor < 0)
        return OpenOutcome::Failed;
    const auto fail = [descriptor](OpenOutcome outcome) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return outcome;
    };
    if (::fstat(descriptor, &status) != 0)
        return fail(OpenOutcome::Failed);
    if (!S_ISREG(status.st_mode))
        return fail(OpenOutcome::NotRegular);
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
        return fail(OpenOutcome::Failed);
    if (file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return OpenOutcome::Opened;
    errno = EIO;
    return fail(OpenOutcome::Failed);
}

bool OpenForReading(QFile& file, const QByteArray& native)
{
    return OpenRegularFile(file, native) == OpenOutcome::Opened;
}

} // namespace Util
