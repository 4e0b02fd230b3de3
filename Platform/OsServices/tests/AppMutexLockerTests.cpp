/*
 * Tests the locker's file-based mutex against a throwaway runtime folder. Each fixture puts that
 * folder in XDG_RUNTIME_DIR and clears the umask, so any private mode seen must come from the
 * locker itself. The tests cover which locker wins or loses a name, where the lock file lands and
 * with what modes, and how broken setups are reported. Those setups are planted links, another
 * user's folders and failing lock calls, and each must give Unusable with a problem text rather
 * than Busy. FailingLocks injects the lock errors, and cases that need root are skipped with a
 * note otherwise.
 */
#include "Util/AppMutexLocker.h"

#include "FailingLocks.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stands for another, unprivileged user: root hands folders to this id or briefly becomes it.
constexpr uid_t kNobody = 65534;

std::string MakeTempFolder()
{
    // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array; failure gives
    // an empty string, which SetUp asserts against.
    char pattern[] = "/tmp/kaleon-locker-test-XXXXXX";
    const char* folder = ::mkdtemp(pattern);
    return folder != nullptr ? folder : "";
}

// Whether this process may open folder: root may not open another user's private one where the
// capability to pass permissions was taken from it (as a container may).
bool Opens(const std::string& folder)
{
    const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened >= 0)
        ::close(opened);
    return opened >= 0;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    // Keeps the permission bits plus setuid, setgid and sticky; lstat reports a link's own mode,
    // and a missing path gives 0.
    return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Every test gets its own runtime folder, so nothing touches the user's real one.
class AppMutexLockerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_runtime = MakeTempFolder();
        ASSERT_FALSE(m_runtime.empty());
        ::setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
        // With a zero umask, anything the locker creates without explicit modes would be open to
        // all, so the mode checks below test the locker's own choice.
        m_oldUmask = ::umask(0);
    }
    void TearDown() override
    {
        ::umask(m_oldUmask);
        ::unsetenv("XDG_RUNTIME_DIR");
        // Removes the whole tree, including links and folders that the tests planted or chmod'ed.
        std::system(("rm -rf '" + m_runtime + "'").c_str());
    }

    std::string m_runtime;
    mode_t m_oldUmask = 0;
};

TEST_F(AppMutexLockerTest, SecondLockerOfTheNameIsRefusedUntilTheFirstLetsGo)
{
    Util::AppMutexLocker first("{7D3598FD-C06F-4B00-8130-67BEA8671931}");
    Util::AppMutexLocker second("{7D3598FD-C06F-4B00-8130-67BEA8671931}");
    Util::AppMutexLocker other("{D77D6BBA-867A-4AF4-B888-3B0BA21A6B81}");

    ASSERT_TRUE(first.TryLockAppMutex());
    EXPECT_TRUE(first.TryLockAppMutex()) << "a holder asking again still holds it";
    // Busy with an empty problem text is the plain case of another holder.
    EXPECT_EQ(Util::AppMutexLocker::TryResult::Busy, second.TryLock());
    EXPECT_EQ("", second.Problem());
    EXPECT_TRUE(other.TryLockAppMutex()) << "names are independent";

    first.UnlockAppMutex();
    EXPECT_TRUE(second.TryLockAppMutex());
    // After letting go, first is the loser, since second now holds the name.
    EXPECT_EQ(Util::AppMutexLocker::TryResult::Busy, first.TryLock());
}

TEST_F(AppMutexLockerTest, DestructionReleases)
{
    Util::AppMutexLocker later("name");
    {
        Util::AppMutexLocker holder("name");
        ASSERT_TRUE(holder.TryLockAppMutex());
        EXPECT_FALSE(later.TryLockAppMutex());
    }
    EXPECT_TRUE(later.TryLockAppMutex());
}

TEST_F(AppMutexLockerTest, FolderAndFileArePrivateEvenWithAnOpenUmask)
{
    Util::AppMutexLocker locker("{7D3598FD-C06F-4B00-8130-67BEA8671931}");
    ASSERT_TRUE(locker.TryLockAppMutex());

    const std::string path = Util::AppMutexLocker::LockFilePath("{7D3598FD-C06F-4B00-8130-67BEA8671931}");
    // The file is <runtime>/kaleon/kaleon-<name>.lock.
    EXPECT_EQ(m_runtime + "/kaleon/kaleon-{7D3598FD-C06F-4B00-8130-67BEA8671931}.lock", path);
    EXPECT_EQ(0700u, ModeOf(m_runtime + "/kaleon"));
    EXPECT_EQ(0600u, ModeOf(path));
}

TEST_F(AppMutexLockerTest, AnOpenLockFolderOfOursIsMadePrivate)
{
    // Under the zero umask this folder really is 0777 until the locker tightens it.
    ASSERT_EQ(0, ::mkdir((m_runtime + "/kaleon").c_str(), 0777));
    Util::AppMutexLocker locker("name");
    ASSERT_TRUE(locker.TryLockAppMutex());
    EXPECT_EQ(0700u, ModeOf(m_runtime + "/kaleon"));
}

TEST_F(AppMutexLockerTest, SymbolicLinksAreNotFollowed)
{
    struct Case {
        const char* fault;
        bool linkFolder;
        // What the log says, after the runtime folder.
        const char* problem;
    };
    // The first case plants the lock file itself as a link to a victim file. The second replaces
    // the lock folder with a link to another folder, and its problem text is prefixed with "the
    // lock folder in <runtime>".
    const Case cases[] = {
        {"lock_file_planted_as_link_to_a_victim_file", false, "the lock file is a symbolic link, not followed"},
        {"lock_folder_planted_as_link_to_another_folder_said_to_be_no_folder", true,
         " is a symbolic link, not followed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const std::string elsewhere = MakeTempFolder();
        const std::string victim = elsewhere + "/victim";
        { std::ofstream(victim) << "keep"; }
        // Clears the lock folder or link left by the previous case.
        std::system(("rm -rf '" + m_runtime + "/kaleon'").c_str());
        if (c.linkFolder) {
            ASSERT_EQ(0, ::symlink(elsewhere.c_str(), (m_runtime + "/kaleon").c_str()));
        } else {
            ASSERT_EQ(0, ::mkdir((m_runtime + "/kaleon").c_str(), 0700));
            ASSERT_EQ(0, ::symlink(victim.c_str(), Util::AppMutexLocker::LockFilePath("name").c_str()));
        }

        Util::AppMutexLocker locker("name");
        EXPECT_EQ(Util::AppMutexLocker::TryResult::Unusable, locker.TryLock()) << "a planted link is no holder";
        EXPECT_EQ(c.linkFolder ? "the lock folder in " + m_runtime + c.problem : std::string(c.problem),
                  locker.Problem());
        // The victim keeps its content, and the link's target gets no lock file, so the locker
        // neither wrote nor created anything through a link.
        std::string content;
        std::ifstream(victim) >> content;
        EXPECT_EQ("keep", content);
        EXPECT_NE(0, ::access((elsewhere + "/kaleon-name.lock").c_str(), F_OK)) << "nothing created through the link";
        std::system(("rm -rf '" + elsewhere + "'").c_str());
    }
}

// As after "sudo -u other" or "su", which keep the first user's runtime folder: no lock can be had
// there, and none is held by anyone this user could tell of.
TEST_F(AppMutexLockerTest, AFolderOfAnotherUserMakesTheMutexUnusableNotBusy)
{
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* fault;
        // Sets the runtime folder up; false when this user cannot.
        std::function<bool(const std::string& runtime)> make;
        // Tries as nobody, whom root's own private folder keeps out (root enters every folder).
        bool asNobody;
        const char* problem;
    };
    // For a non-root user, chmod 0 makes the runtime folder unenterable. Root enters every folder,
    // so for root the first case instead tries as nobody against root's own 0700 folder. Only root
    // can give a folder to another user, so the second case needs root.
    const Case cases[] = {
        {"a runtime folder this user may not enter is taken for a holder",
         [root](const std::string& runtime) { return root || ::chmod(runtime.c_str(), 0) == 0; }, root,
         "cannot open "},
        {"another user's lock folder, met by root after su, is taken for a holder",
         [root](const std::string& runtime) {
             const std::string folder = runtime + "/kaleon";
             return root && ::mkdir(folder.c_str(), 0700) == 0 && ::chown(folder.c_str(), kNobody, kNobody) == 0;
         },
         false, "the lock folder is not one of this user: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        std::system(("rm -rf '" + m_runtime + "/kaleon'").c_str());
        if (!c.make(m_runtime)) {
            std::cout << "Left out, needs root: " << c.fault << '\n';
            continue;
        }
        Util::AppMutexLocker locker("name");
        Util::AppMutexLocker::TryResult result = Util::AppMutexLocker::TryResult::Taken;
        if (c.asNobody) {
            // The saved uid stays 0, which lets the call after TryLock return to root.
            ASSERT_EQ(0, ::setresuid(kNobody, kNobody, 0));
            result = locker.TryLock();
            ASSERT_EQ(0, ::setresuid(0, 0, 0));
        } else {
            result = locker.TryLock();
        }
        ::chmod(m_runtime.c_str(), 0700);
        // Another user's folder that this process cannot open is not known to be another's.
        const std::string folder = m_runtime + "/kaleon";
        // When the lock folder exists but this process cannot open it, the locker cannot tell
        // whose it is, so "cannot open " is expected instead.
        const std::string problem = ::access(folder.c_str(), F_OK) == 0 && !Opens(folder) ? "cannot open " : c.problem;
        EXPECT_EQ(Util::AppMutexLocker::TryResult::Unusable, result);
        // Position 0 means the problem starts with the expected text; the rest is a path or
        // reason.
        EXPECT_EQ(0u, locker.Problem().find(problem)) << locker.Problem();
    }
}

TEST_F(AppMutexLockerTest, OnlyALockHeldElsewhereIsBusyAndOneThatCannotBeTakenIsNoHolder)
{
    using Result = Util::AppMutexLocker::TryResult;
    struct Case
    {
        const char* fault;
        int error;
        Result result;
        const char* problem;
        int calls;
    };
    // flock() fails with these alone; EWOULDBLOCK (EAGAIN) is the only one that means a holder.
    const Case cases[] = {
        {"a_file_system_without_locks_read_as_another_holder", ENOLCK, Result::Unusable,
         "cannot lock: No locks available", 1},
        {"a_lock_the_file_cannot_take_read_as_another_holder", EINVAL, Result::Unusable,
         "cannot lock: Invalid argument", 1},
        {"a_descriptor_gone_bad_read_as_another_holder", EBADF, Result::Unusable, "cannot lock: Bad file descriptor", 1},
        {"a_lock_another_holder_has_read_as_unusable", EWOULDBLOCK, Result::Busy, "", 1},
        // Failed once, then taken.
        {"a_try_a_signal_broke_not_tried_again", EINTR, Result::Taken, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Util::AppMutexLocker locker("name");
        const TestSupport::FailingLocks failing(c.error, 1);
        EXPECT_EQ(c.result, locker.TryLock());
        EXPECT_EQ(c.problem, locker.Problem());
        EXPECT_EQ(c.calls, failing.Calls()) << "tried again";
    }
}

TEST_F(AppMutexLockerTest, NamesCannotLeaveTheLockFolder)
{
    const std::string path = Util::AppMutexLocker::LockFilePath("../../etc/x y");
    // Slashes and spaces become underscores, so the name stays a single file inside the lock
    // folder; dots are kept because without slashes they cannot climb.
    EXPECT_EQ(m_runtime + "/kaleon/kaleon-.._.._etc_x_y.lock", path);
}

TEST_F(AppMutexLockerTest, WithoutRuntimeFolderTheCacheFolderServes)
{
    ::unsetenv("XDG_RUNTIME_DIR");
    // The cache folder sits inside the runtime folder, so TearDown removes it as well.
    const std::string cache = m_runtime + "/cache";
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);

    Util::AppMutexLocker locker("name");
    EXPECT_TRUE(locker.TryLockAppMutex());
    EXPECT_EQ(cache + "/kaleon/kaleon-name.lock", Util::AppMutexLocker::LockFilePath("name"));
    // The locker creates the cache folder, which did not exist before.
    EXPECT_EQ(0, ::access(Util::AppMutexLocker::LockFilePath("name").c_str(), F_OK));
    ::unsetenv("XDG_CACHE_HOME");
}

} // namespace
