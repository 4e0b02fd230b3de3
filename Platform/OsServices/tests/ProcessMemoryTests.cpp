// The memory a process may still have, read from the text of the files Linux gives it: cgroups v1
// and v2 as systemd, containers and hybrid systems lay them out, the machine's available memory
// and the address-space limit.

#include "Util/ProcessMemory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>

namespace {

// The cases give their sizes in this unit, and the test compares answers in whole units of it.
constexpr quint64 MiB = quint64(1) << 20;

// Every mount a desktop has but the cgroup ones.
const QByteArray OTHER_MOUNTS = "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw,errors=remount-ro\n"
                                "23 22 0:21 / /proc rw,nosuid,nodev,noexec,relatime shared:12 - proc proc rw\n";
// A cgroup2 mount whose root is /, at /sys/fs/cgroup, so a group path from /proc/self/cgroup such
// as /user.slice/x is read under /sys/fs/cgroup/user.slice/x.
const QByteArray V2_MOUNT = "30 23 0:26 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:4 - cgroup2 cgroup2 "
                            "rw,nsdelegate,memory_recursiveprot\n";
// MemAvailable is 16777216 kB, that is 16 GiB, while MemFree is about 1000 MiB; the cases without
// a limit expect 16 GiB, so the available line is the one taken.
const QByteArray MEMINFO = "MemTotal:       32768000 kB\nMemFree:         1024000 kB\n"
                           "MemAvailable:   16777216 kB\nBuffers:          102400 kB\n";
// A group's file cache, which it can give back, as memory.stat of v2 counts it.
QByteArray V2Stat(quint64 active, quint64 inactive)
{
    // Only the file lines vary. The cases take active_file plus inactive_file off memory.current
    // as what the group can give back: 1024 MiB used less 128 + 128 MiB cached leaves 768 MiB
    // counted against the slice's 2048 MiB.
    return "anon 1048576\nfile " + QByteArray::number(active + inactive) + "\nkernel 0\nactive_anon 0\n"
           "inactive_anon 0\nactive_file " + QByteArray::number(active) + "\ninactive_file " +
           QByteArray::number(inactive) + "\nunevictable 0\n";
}
// As v1 counts it: the group's own, then with the groups below it (total_).
QByteArray V1Stat(quint64 active, quint64 inactive)
{
    // The group's own active_file and inactive_file are 4096 bytes each, and only the total_ lines
    // carry the arguments. The hybrid case expects 1024 - (800 - 300) = 524 MiB, which holds only
    // if the totals are taken off.
    return "cache 0\nrss 0\nactive_file 4096\ninactive_file 4096\nhierarchical_memory_limit 9223372036854771712\n"
           "total_cache 0\ntotal_active_file " + QByteArray::number(active) + "\ntotal_inactive_file " +
           QByteArray::number(inactive) + "\n";
}

// One input for AvailableMemory and its answer in bytes; an empty addressSpaceLimit means no limit
// is set, and an empty expected means nothing limits the process.
struct Case
{
    const char* what;
    std::map<QByteArray, QByteArray> files;
    std::optional<quint64> addressSpaceLimit;
    std::optional<quint64> expected;
};

// In the first case the session has no limit, and the slice leaves 2048 - (1024 - 256) = 1280 MiB.
// user.slice has no limit either, so the answer is 1280 MiB, below the machine's 16 GiB: a
// parent's limit counts as well as the group's own.
const QByteArray SESSION = "/sys/fs/cgroup/user.slice/user-1000.slice/session-2.scope";
const QByteArray SLICE = "/sys/fs/cgroup/user.slice/user-1000.slice";

// Further answers: the session's own 1024 - 900 = 124 MiB is below the slice's 1024. A 512 MiB
// limit with 600 used gives 0 rather than wrapping. MemAvailable 307200 kB = 300 MiB is below the
// group's 2038. The container root /docker/4f2a maps /docker/4f2a/worker to /sys/fs/cgroup/worker
// and its parent to /sys/fs/cgroup, giving 2048 - 1536 = 512. \040 in mountinfo stands for a
// space. A 1024 MiB address-space limit less VmSize 614400 kB (600 MiB) gives 424. A group outside
// every mount root gives no answer instead of the root's 1 MiB.
const Case CASES[] = {
    {"a v2 slice's limit (systemd's MemoryMax) less what it uses and cannot give back",
     {{"/proc/self/cgroup", "0::/user.slice/user-1000.slice/session-2.scope\n"},
      {"/proc/self/mountinfo", OTHER_MOUNTS + V2_MOUNT},
      {"/proc/meminfo", MEMINFO},
      {SESSION + "/memory.max", "max\n"},
      {SESSION + "/memory.current", QByteArray::number(900 * MiB)},
      {SESSION + "/memory.stat", V2Stat(100 * MiB, 100 * MiB)},
      {SLICE + "/memory.max", QByteArray::number(2048 * MiB) + '\n'},
      {SLICE + "/memory.current", QByteArray::number(1024 * MiB) + '\n'},
      {SLICE + "/memory.stat", V2Stat(128 * MiB, 128 * MiB)},
      {"/sys/fs/cgroup/user.slice/memory.max", "max\n"},
      {"/sys/fs/cgroup/user.slice/memory.current", QByteArray::number(1100 * MiB)}},
     std::nullopt,
     (2048 - 768) * MiB},
    {"the group's own limit lower than the slice's",
     {{"/proc/self/cgroup", "0::/user.slice/user-1000.slice/session-2.scope\n"},
      {"/proc/self/mountinfo", OTHER_MOUNTS + V2_MOUNT},
      {"/proc/meminfo", MEMINFO},
      {SESSION + "/memory.max", QByteArray::number(1024 * MiB)},
      {SESSION + "/memory.current", QByteArray::number(900 * MiB)},
      {SESSION + "/memory.stat", V2Stat(0, 0)},
      {SLICE + "/memory.max", QByteArray::number(2048 * MiB)},
      {SLICE + "/memory.current", QByteArray::number(1024 * MiB)}},
     std::nullopt,
     124 * MiB},
    {"a group using more than its limit leaves nothing",
     {{"/proc/self/cgroup", "0::/app.slice/editor.service\n"},
      {"/proc/self/mountinfo", V2_MOUNT},
      {"/proc/meminfo", MEMINFO},
      {"/sys/fs/cgroup/app.slice/editor.service/memory.max", QByteArray::number(512 * MiB)},
      {"/sys/fs/cgroup/app.slice/editor.service/memory.current", QByteArray::number(600 * MiB)}},
     std::nullopt,
     0},
    {"no limit anywhere: the memory the machine has available",
     {{"/proc/self/cgroup", "0::/user.slice/user-1000.slice/session-2.scope\n"},
      {"/proc/self/mountinfo", OTHER_MOUNTS + V2_MOUNT},
      {"/proc/meminfo", MEMINFO},
      {SESSION + "/memory.max", "max\n"},
      {SESSION + "/memory.current", QByteArray::number(900 * MiB)},
      {SLICE + "/memory.max", "max\n"},
      {SLICE + "/memory.current", QByteArray::number(1024 * MiB)}},
     std::nullopt,
     16 * 1024 * MiB},
    {"the machine's available memory lower than the group leaves",
     {{"/proc/self/cgroup", "0::/app.slice/editor.service\n"},
      {"/proc/self/mountinfo", V2_MOUNT},
      {"/proc/meminfo", "MemTotal:  4096000 kB\nMemAvailable:     307200 kB\n"},
      {"/sys/fs/cgroup/app.slice/editor.service/memory.max", QByteArray::number(2048 * MiB)},
      {"/sys/fs/cgroup/app.slice/editor.service/memory.current", QByteArray::number(10 * MiB)}},
     std::nullopt,
     300 * MiB},
    {"a container's v2 mount, whose root is the container's group",
     {{"/proc/self/cgroup", "0::/docker/4f2a/worker\n"},
      {"/proc/self/mountinfo",
       "40 39 0:26 /docker/4f2a /sys/fs/cgroup ro,nosuid,nodev,noexec,relatime - cgroup2 cgroup rw\n"},
      {"/proc/meminfo", MEMINFO},
      {"/sys/fs/cgroup/worker/memory.max", "max\n"},
      {"/sys/fs/cgroup/worker/memory.current", QByteArray::number(50 * MiB)},
      {"/sys/fs/cgroup/memory.max", QByteArray::number(2048 * MiB)},
      {"/sys/fs/cgroup/memory.current", QByteArray::number(1536 * MiB)},
      {"/sys/fs/cgroup/memory.stat", V2Stat(0, 0)}},
     std::nullopt,
     512 * MiB},
    {"a v2 mount point whose name holds a space",
     {{"/proc/self/cgroup", "0::/box\n"},
      {"/proc/self/mountinfo", "30 23 0:26 / /run/my\\040groups rw - cgroup2 cgroup2 rw\n"},
      {"/proc/meminfo", MEMINFO},
      {"/run/my groups/box/memory.max", QByteArray::number(256 * MiB)},
      {"/run/my groups/box/memory.current", QByteArray::number(56 * MiB)}},
     std::nullopt,
     200 * MiB},
    {"v1's memory controller beside v2 without it (a hybrid system), its file cache counted with the groups below",
     {{"/proc/self/cgroup", "12:pids:/user.slice\n5:cpu,cpuacct:/\n4:memory:/process_api/93f6\n1:name=systemd:/\n"
                            "0::/user.slice/user-1000.slice/session-2.scope\n"},
      {"/proc/self/mountinfo",
       OTHER_MOUNTS + "31 22 0:28 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
                      "32 31 0:29 / /sys/fs/cgroup/cpu,cpuacct rw,relatime - cgroup cgroup rw,cpu,cpuacct\n"
                      "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
                      "41 31 0:38 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n"},
      {"/proc/meminfo", MEMINFO},
      {"/sys/fs/cgroup/memory/process_api/93f6/memory.limit_in_bytes", "9223372036854771712\n"},
      {"/sys/fs/cgroup/memory/process_api/93f6/memory.usage_in_bytes", QByteArray::number(700 * MiB)},
      {"/sys/fs/cgroup/memory/process_api/memory.limit_in_bytes", QByteArray::number(1024 * MiB)},
      {"/sys/fs/cgroup/memory/process_api/memory.usage_in_bytes", QByteArray::number(800 * MiB)},
      {"/sys/fs/cgroup/memory/process_api/memory.stat", V1Stat(200 * MiB, 100 * MiB)},
      {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
      {"/sys/fs/cgroup/memory/memory.usage_in_bytes", QByteArray::number(5000 * MiB)}},
     std::nullopt,
     524 * MiB},
    {"v1 without a limit: the machine's available memory",
     {{"/proc/self/cgroup", "4:memory:/process_api/93f6\n0::/\n"},
      {"/proc/self/mountinfo", "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"},
      {"/proc/meminfo", MEMINFO},
      {"/sys/fs/cgroup/memory/process_api/93f6/memory.limit_in_bytes", "9223372036854771712\n"},
      {"/sys/fs/cgroup/memory/process_api/93f6/memory.usage_in_bytes", QByteArray::number(700 * MiB)}},
     std::nullopt,
     16 * 1024 * MiB},
    {"the address-space limit (ulimit -v) less what is mapped",
     {{"/proc/meminfo", MEMINFO},
      {"/proc/self/status", "Name:\tKaleonEditor\nVmPeak:\t  700000 kB\nVmSize:\t  614400 kB\nVmRSS:\t 102400 kB\n"}},
     1024 * MiB,
     424 * MiB},
    {"nothing can be read: nothing limits", {}, std::nullopt, std::nullopt},
    {"a group not under any mount's root is not guessed at",
     {{"/proc/self/cgroup", "0::/elsewhere\n"},
      {"/proc/self/mountinfo", "40 39 0:26 /docker/4f2a /sys/fs/cgroup rw - cgroup2 cgroup rw\n"},
      {"/sys/fs/cgroup/memory.max", QByteArray::number(1 * MiB)},
      {"/sys/fs/cgroup/memory.current", "0\n"}},
     std::nullopt,
     std::nullopt},
};

// Runs every case through AvailableMemory with injected sources, so no real file is read. The
// answer is the least of what the groups, the machine and the address space leave. In the v1 cases
// a limit_in_bytes of 9223372036854771712 counts as none: the v1-only case expects the machine's
// 16 GiB.
TEST(ProcessMemory, TheLeastThatTheGroupsTheMachineAndTheAddressSpaceLeave)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.what);
        Util::MemorySources sources;
        // A path missing from the case's map reads as absent, which is how a case leaves out a
        // controller, a parent's files or /proc itself.
        sources.read = [&c](const QByteArray& path) -> std::optional<QByteArray> {
            const auto found = c.files.find(path);
            return found == c.files.end() ? std::nullopt : std::optional<QByteArray>(found->second);
        };
        sources.addressSpaceLimit = c.addressSpaceLimit;
        const std::optional<quint64> available = Util::AvailableMemory(sources);
        // A value where none is expected, or none where one is, stops the test at this case, since
        // there is nothing to compare.
        ASSERT_EQ(available.has_value(), c.expected.has_value());
        if (c.expected) {
            // Both sides are cut to whole MiB, so 524 MiB and a few KiB still matches 524 MiB.
            EXPECT_EQ(*available / MiB, *c.expected / MiB);
        }
    }
}

// Unlike the table, this uses the process's real files and a real address-space limit.
TEST(ProcessMemory, TheSystemsAddressSpaceLimitIsRead)
{
    // In a child of its own: the limit stays with it.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child reports by exit code, and _exit leaves the test framework's handlers and static
    // objects, which belong to the parent, untouched.
    if (child == 0) {
        // Read before any limit is set, to be sure an answer comes back at all; without one, exit
        // code 2 marks the test as not set up.
        const std::optional<quint64> before = Util::AvailableMemory();
        // What is mapped now and 256 MiB more.
        FILE* status = std::fopen("/proc/self/status", "r");
        quint64 mapped = 0;
        char line[256];
        while (status != nullptr && std::fgets(line, sizeof line, status) != nullptr) {
            unsigned long long kilobytes = 0;
            // Only the VmSize line matches the pattern; its kB are turned into bytes.
            if (std::sscanf(line, "VmSize: %llu kB", &kilobytes) == 1)
                mapped = quint64(kilobytes) * 1024;
        }
        if (status != nullptr)
            std::fclose(status);
        // A soft limit of what is mapped plus 256 MiB, so the answer should be about 256 MiB less
        // whatever was mapped after VmSize was read.
        const rlimit limit{rlim_t(mapped + 256 * MiB), RLIM_INFINITY};
        if (!before || mapped == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(2);
        // Accepted between 200 and 256 MiB: up to 56 MiB may be mapped between reading VmSize and
        // this call, and more than 256 would mean the limit was not read.
        const std::optional<quint64> after = Util::AvailableMemory();
        // The reading maps nothing that lasts; what the process mapped since counts against it.
        ::_exit(after && *after <= 256 * MiB && *after >= 200 * MiB ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal rather than by _exit fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the limit was not read; 2: the test could not set it";
}

} // namespace
