#include "Util/ProcessMemory.h"

#include <QByteArrayList>

#include <sys/resource.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <utility>

namespace Util {

namespace {

// A cgroup hierarchy's files that say what its groups may use: v2's, or v1's memory controller's.
struct Hierarchy
{
    bool v2;
    const char* limit;
    const char* use;
    // In memory.stat: the file cache of the group and those under it, which it can give back.
    const char* activeFile;
    const char* inactiveFile;
};
constexpr Hierarchy V2{true, "memory.max", "memory.current", "active_file", "inactive_file"};
constexpr Hierarchy V1{false, "memory.limit_in_bytes", "memory.usage_in_bytes", "total_active_file",
                       "total_inactive_file"};

std::optional<quint64> Number(const QByteArray& text)
{
    bool ok = false;
    const quint64 value = text.trimmed().toULongLong(&ok);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

// The number a file holds; false when it cannot be read or holds none ("max").
bool ReadNumber(const MemorySources& sources, const QByteArray& path, quint64& value)
{
    const std::optional<QByteArray> text = sources.read(path);
    if (!text)
        return false;
    bool ok = false;
    value = text->trimmed().toULongLong(&ok);
    return ok;
}

// The value of key in text of "key value" lines, as in memory.stat and /proc/meminfo ("key:").
std::optional<quint64> Field(const QByteArray& text, const QByteArray& key)
{
    for (const QByteArray& line : text.split('\n')) {
        const QByteArrayList words = line.simplified().split(' ');
        if (words.size() >= 2 && words[0] == key)
            return Number(words[1]);
    }
    return std::nullopt;
}

// A field of /proc/meminfo or /proc/self/status in bytes ("MemAvailable:  2048 kB").
std::optional<quint64> Kilobytes(const std::optional<QByteArray>& text, const QByteArray& key)
{
    if (!text)
        return std::nullopt;
    const std::optional<quint64> kilobytes = Field(*text, key + ':');
    return kilobytes ? std::optional<quint64>(*kilobytes * 1024) : std::nullopt;
}

// A field of mountinfo, its octal escapes (a space as \040) undone.
QByteArray Unescaped(const QByteArray& field)
{
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    QByteArray plain;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) && octal(field[i + 2]) &&
            octal(field[i + 3])) {
            plain += char((field[i + 1] - '0') << 6 | (field[i + 2] - '0') << 3 | (field[i + 3] - '0'));
            i += 3;
        } else {
            plain += field[i];
        }
    }
    return plain;
}

// Where the process's cgroup of a hierarchy is in the file system: the folder of the first mount
// of that hierarchy (cgroup2, or a cgroup mount with the memory controller) that shows the group,
// and that mount's point; empty when none does.
std::optional<std::pair<QByteArray, QByteArray>> GroupFolder(const QByteArray& mountinfo, const QByteArray& group,
                                                             bool v2)
{
    for (const QByteArray& line : mountinfo.split('\n')) {
        const QByteArrayList fields = line.split(' ');
        // id, parent, device, root, mount point, options, optional fields, "-", type, source,
        // super options.
        const int separator = int(fields.indexOf("-"));
        if (separator < 6 || fields.size() < separator + 4)
            continue;
        const QByteArray& type = fields[separator + 1];
        if (v2 ? type != "cgroup2" : (type != "cgroup" || !fields[separator + 3].split(',').contains("memory")))
            continue;
        const QByteArray root = Unescaped(fields[3]);
        const QByteArray point = Unescaped(fields[4]);
        // The mount shows the part of the hierarchy below its root only.
        QByteArray below;
        if (root == "/")
            below = group;
        else if (group == root || group.startsWith(root + '/'))
            below = group.mid(root.size());
        else
            continue;
        QByteArray folder = point + below;
        while (folder.size() > point.size() && folder.endsWith('/'))
            folder.chop(1);
        return std::pair{folder, point};
    }
    return std::nullopt;
}

// The process's group in a hierarchy, from /proc/self/cgroup: v2's line "0::/path", or v1's
// whose controllers hold memory ("4:memory:/path", "7:cpu,memory:/path").
std::optional<QByteArray> GroupOf(const QByteArray& cgroups, bool v2)
{
    for (const QByteArray& line : cgroups.split('\n')) {
        const int first = line.indexOf(':');
        const int second = first < 0 ? -1 : line.indexOf(':', first + 1);
        if (second < 0)
            continue;
        const QByteArray controllers = line.mid(first + 1, second - first - 1);
        const bool matches = v2 ? line.left(first) == "0" && controllers.isEmpty()
                                : controllers.split(',').contains("memory");
        if (matches)
            return line.mid(second + 1).trimmed();
    }
    return std::nullopt;
}

// The least that the process's group in a hierarchy and every group above it that the mount
// shows leave to use; cgroups and mountinfo: the text of /proc/self/cgroup and mountinfo.
std::optional<quint64> GroupHeadroom(const MemorySources& sources, const QByteArray& cgroups,
                                     const QByteArray& mountinfo, const Hierarchy& files)
{
    const std::optional<QByteArray> group = GroupOf(cgroups, files.v2);
    if (!group)
        return std::nullopt;
    const auto place = GroupFolder(mountinfo, *group, files.v2);
    if (!place)
        return std::nullopt;
    const auto& [folder, point] = *place;
    std::optional<quint64> least;
    QByteArray level = folder;
    for (;;) {
        // v2's "max", and a level without the files (the root), set no limit.
        quint64 limit = 0;
        quint64 use = 0;
        if (ReadNumber(sources, level + '/' + files.limit, limit) &&
            ReadNumber(sources, level + '/' + files.use, use)) {
            quint64 reclaimable = 0;
            if (const std::optional<QByteArray> stat = sources.read(level + "/memory.stat")) {
                reclaimable = Field(*stat, files.activeFile).value_or(0) + Field(*stat, files.inactiveFile).value_or(0);
            }
            const quint64 held = use > reclaimable ? use - reclaimable : 0;
            const quint64 headroom = limit > held ? limit - held : 0;
            least = std::min(least.value_or(headroom), headroom);
        }
        if (level.size() <= point.size())
            break;
        level.truncate(std::max(int(point.size()), int(level.lastIndexOf('/'))));
    }
    return least;
}

std::optional<QByteArray> ReadSystemFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ::close(fd);
            return got == 0 ? std::optional<QByteArray>(text) : std::nullopt;
        }
        text.append(buffer, int(got));
    }
}

struct TestAnswer
{
    std::mutex mutex;
    std::function<std::optional<quint64>()> answer;
};

// Never destroyed: a worker may ask while the process ends.
TestAnswer& TheTestAnswer()
{
    static auto* const answer = new TestAnswer;
    return *answer;
}

} // namespace

std::optional<quint64> AvailableMemory(const MemorySources& sources)
{
    std::optional<quint64> least;
    const auto take = [&least](std::optional<quint64> bytes) {
        if (bytes)
            least = std::min(least.value_or(*bytes), *bytes);
    };
    const std::optional<QByteArray> cgroups = sources.read("/proc/self/cgroup");
    const std::optional<QByteArray> mountinfo = sources.read("/proc/self/mountinfo");
    if (cgroups && mountinfo) {
        for (const Hierarchy& files : {V2, V1})
            take(GroupHeadroom(sources, *cgroups, *mountinfo, files));
    }
    take(Kilobytes(sources.read("/proc/meminfo"), "MemAvailable"));
    if (sources.addressSpaceLimit) {
        const quint64 used = Kilobytes(sources.read("/proc/self/status"), "VmSize").value_or(0);
        take(*sources.addressSpaceLimit > used ? *sources.addressSpaceLimit - used : 0);
    }
    return least;
}

std::optional<quint64> AvailableMemory()
{
    {
        TestAnswer& test = TheTestAnswer();
        const std::lock_guard<std::mutex> lock(test.mutex);
        if (test.answer)
            return test.answer();
    }
    MemorySources sources;
    sources.read = ReadSystemFile;
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        sources.addressSpaceLimit = quint64(limit.rlim_cur);
    return AvailableMemory(sources);
}

void SetAvailableMemoryForTesting(std::function<std::optional<quint64>()> answer)
{
    TestAnswer& test = TheTestAnswer();
    const std::lock_guard<std::mutex> lock(test.mutex);
    test.answer = std::move(answer);
}

} // namespace Util
