#pragma once

#include "OsServicesExport.h"

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace Util {

// The bytes this process may still take and use, as Linux limits them: the least of what each
// memory cgroup it is in (v1 or v2, and every one above it that can be seen) allows beyond what
// the group uses and cannot give back (its file cache can be), the memory the machine has
// available (MemAvailable), and what is left of its address space (RLIMIT_AS). Large allocations
// succeed on Linux and fail, or have the process killed, only when their memory is used: a caller
// about to use much holds it against this first. Empty when nothing that can be read limits it.
// Reads a few files of /proc and of the cgroups each time. Any thread.
OS_SERVICES_EXPORT std::optional<quint64> AvailableMemory();

// For tests of its callers: AvailableMemory() gives what answer gives, until an empty answer
// brings the system's reading back. Any thread.
OS_SERVICES_EXPORT void SetAvailableMemoryForTesting(std::function<std::optional<quint64>()> answer);

// What the reading is made of: read gives the text of a file of /proc or of a cgroup by its
// absolute name (empty when it cannot be read), addressSpaceLimit the soft RLIMIT_AS (empty when
// there is none).
struct MemorySources
{
    std::function<std::optional<QByteArray>(const QByteArray& path)> read;
    std::optional<quint64> addressSpaceLimit;
};

// AvailableMemory() as the sources give it, for tests on the text of those files.
OS_SERVICES_EXPORT std::optional<quint64> AvailableMemory(const MemorySources& sources);

} // namespace Util
