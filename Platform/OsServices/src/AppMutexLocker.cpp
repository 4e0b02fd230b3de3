/*
 * Takes a named per-user lock with an exclusive, non-waiting flock() on a file inside a private
 * folder. TryLock opens the file on first use through Open, which goes from the base folder to the
 * lock folder to the lock file by descriptors, each opened relative to the one before and checked
 * for type, owner and mode. The file stays open in m_fd for the object's whole life, m_held says
 * whether this object has the flock, and m_problem keeps the last reason the lock was unusable.
 */
#include "Util/AppMutexLocker.h"

#include <glog/logging.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Util {

namespace {

const char* const kFolderName = "kaleon";

// A closed-on-scope file descriptor.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    // Hands the descriptor to the caller, who must then close it; Open uses this to keep the lock
    // file open in m_fd after the local Fd goes out of scope.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Only absolute values count, so an unset variable or one like "run" gives empty and the caller
// moves on to its next choice.
std::string AbsoluteEnv(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

std::string HomeFolder()
{
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty())
        return home;
    // Used only when HOME is unset or relative; the effective user's password entry must also give
    // an absolute folder, else the result is empty.
    const passwd* entry = ::getpwuid(::geteuid());
    return entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
}

// The per-user folder that holds our lock folder: the runtime folder, else the cache folder.
std::string BaseFolder()
{
    // The order is XDG_RUNTIME_DIR, then XDG_CACHE_HOME, then HOME/.cache; when all three are
    // empty, Open reports "no per-user folder".
    std::string base = AbsoluteEnv("XDG_RUNTIME_DIR");
    if (base.empty())
        base = AbsoluteEnv("XDG_CACHE_HOME");
    if (base.empty()) {
        const std::string home = HomeFolder();
        if (!home.empty())
            base = home + "/.cache";
    }
    return base;
}

// Only characters that cannot name another folder reach the file name.
std::string FileName(const std::string& name)
{
    std::string file = "kaleon-";
    for (const char c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                           || c == '{' || c == '}' || c == '-' || c == '_' || c == '.';
        // Each byte outside the allowed set, slashes and each byte of a non-ASCII character
        // included, becomes '_', so "a/b c" gives "kaleon-a_b_c.lock". Names that differ only in
        // such bytes share one file and so one lock.
        file += plain ? c : '_';
    }
    return file + ".lock";
}

// An open folder or file of ours, made private; empty when fine, else what is wrong (errno set).
std::string MakePrivate(int fd, mode_t kind, mode_t mode, const std::string& what)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return "cannot inspect the " + what;
    // The type bits must equal kind and the owner must be the effective user. errno is set to
    // EPERM so that fail appends "Operation not permitted".
    if ((info.st_mode & S_IFMT) != kind || info.st_uid != ::geteuid()) {
        errno = EPERM;
        return "the " + what + " is not one of this user";
    }
    // All twelve permission bits are compared, setuid and sticky included, and fchmod runs only
    // when they differ: a folder at 0755 becomes 0700.
    if ((info.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0)
        return "cannot make the " + what + " private";
    return {};
}

// Whether name in folder is a symbolic link, which the opens below refuse to follow; errno kept.
bool IsLink(int folder, const char* name)
{
    // errno is saved and restored so that the fail that follows reports the open's error, not
    // fstatat's.
    const int error = errno;
    struct stat info {};
    const bool link = ::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
    errno = error;
    return link;
}

} // namespace

AppMutexLocker::AppMutexLocker(const std::string& name) : m_name(name) {}

AppMutexLocker::~AppMutexLocker()
{
    UnlockAppMutex();
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string AppMutexLocker::LockFilePath(const std::string& name)
{
    return BaseFolder() + "/" + kFolderName + "/" + FileName(name);
}

bool AppMutexLocker::Open()
{
    // fail appends strerror(errno), so each path into it must leave errno describing the step that
    // failed.
    const auto fail = [this](const std::string& what) {
        Unusable(what + ": " + std::strerror(errno));
        return false;
    };
    // What is wrong is said whole: errno would only repeat it, or name another fault.
    const auto refuse = [this](const std::string& what) {
        Unusable(what);
        return false;
    };

    const std::string base = BaseFolder();
    if (base.empty()) {
        // With ENOENT set, the message reads "no per-user folder: No such file or directory".
        errno = ENOENT;
        return fail("no per-user folder");
    }
    // The cache fallback may not exist yet; the runtime folder always does.
    if (::mkdir(base.c_str(), 0700) != 0 && errno != EEXIST)
        return fail("cannot create " + base);
    const Fd baseFd(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (baseFd.get() < 0)
        return fail("cannot open " + base);

    // EEXIST is accepted because the folder may come from an earlier run or another process; its
    // ownership is checked once it is opened, not here.
    if (::mkdirat(baseFd.get(), kFolderName, 0700) != 0 && errno != EEXIST)
        return fail("cannot create the lock folder in " + base);
    const Fd folderFd(::openat(baseFd.get(), kFolderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    // A planted link gives ENOTDIR here, which would name the wrong fault.
    if (folderFd.get() < 0 && IsLink(baseFd.get(), kFolderName))
        return refuse("the lock folder in " + base + " is a symbolic link, not followed");
    if (folderFd.get() < 0)
        return fail("cannot open the lock folder in " + base);
    // The check runs on the opened descriptor, so it applies to the folder that was actually
    // opened.
    const std::string folderProblem = MakePrivate(folderFd.get(), S_IFDIR, 0700, "lock folder");
    if (!folderProblem.empty())
        return fail(folderProblem);

    // Without O_EXCL an existing file of this user is reused; because it is never unlinked, every
    // process that locks this name locks the same file.
    Fd fileFd(::openat(folderFd.get(), FileName(m_name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fileFd.get() < 0 && IsLink(folderFd.get(), FileName(m_name).c_str()))
        return refuse("the lock file is a symbolic link, not followed");
    if (fileFd.get() < 0)
        return fail("cannot open the lock file");
    const std::string fileProblem = MakePrivate(fileFd.get(), S_IFREG, 0600, "lock file");
    if (!fileProblem.empty())
        return fail(fileProblem);

    // The descriptor is kept only after every check passes; on any earlier return both Fds close
    // theirs, m_fd stays -1, and the next TryLock calls Open again.
    m_fd = fileFd.release();
    return true;
}

void AppMutexLocker::Unusable(const std::string& problem)
{
    // Only a changed message is logged. TryLock clears m_problem on Taken and Busy, so a problem
    // that comes back after a success is logged again.
    if (problem != m_problem)
        LOG(WARNING) << "Named mutex \"" << m_name << "\": " << problem;
    m_problem = problem;
}

AppMutexLocker::TryResult AppMutexLocker::TryLock()
{
    // A second try by the holder returns at once without calling flock again.
    if (m_held)
        return TryResult::Taken;
    if (m_fd < 0 && !Open())
        return TryResult::Unusable;
    int result = 0;
    // A signal that interrupts flock makes it fail with EINTR; the loop retries.
    do {
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        m_held = true;
        m_problem.clear();
        return TryResult::Taken;
    }
    // Only EWOULDBLOCK means another holder has the lock; any other error, such as a file system
    // without locks, makes it unusable.
    if (errno != EWOULDBLOCK) {
        Unusable(std::string("cannot lock: ") + std::strerror(errno));
        return TryResult::Unusable;
    }
    m_problem.clear();
    return TryResult::Busy;
}

// Busy and Unusable both become false here.
bool AppMutexLocker::TryLockAppMutex() { return TryLock() == TryResult::Taken; }

const std::string& AppMutexLocker::Problem() const { return m_problem; }

void AppMutexLocker::UnlockAppMutex()
{
    if (!m_held)
        return;
    ::flock(m_fd, LOCK_UN);
    m_held = false;
}

} // namespace Util
