#include "Util/NativeFileName.h"

#include <QFile>

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __SANITIZE_THREAD__
#include <sys/syscall.h>
#endif

namespace Util {

namespace {

// The descriptor QFile takes over. QFile closes it inside Qt, where ThreadSanitizer does not see
// it go, so the next use of its number elsewhere would look raced with what was done to it here:
// in a ThreadSanitizer build QFile gets a copy made where it does not look either (a plain system
// call), and the descriptor it saw opened is closed where it sees that.
int HandedToQFile(int descriptor)
{
#ifdef __SANITIZE_THREAD__
    const int copy = static_cast<int>(::syscall(SYS_fcntl, descriptor, F_DUPFD_CLOEXEC, 0));
    const int error = errno;
    ::close(descriptor);
    errno = error;
    return copy;
#else
    return descriptor;
#endif
}

} // namespace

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
    const int handed = HandedToQFile(descriptor);
    if (handed < 0)
        return OpenOutcome::Failed;
    if (file.open(handed, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return OpenOutcome::Opened;
    ::close(handed);
    errno = EIO;
    return OpenOutcome::Failed;
}

bool OpenForReading(QFile& file, const QByteArray& native)
{
    return OpenRegularFile(file, native) == OpenOutcome::Opened;
}

} // namespace Util
