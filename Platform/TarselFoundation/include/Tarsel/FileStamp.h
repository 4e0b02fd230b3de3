#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <tuple>

namespace Tarsel {

// What tells one state of a file from another without reading it: a file written again in place
// changes its time of change (which no one can set back), one put in its place by a new name has
// another inode. Size and time of modification alone are kept by "cp -p", "rsync -t" and archives.
struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;
    bool regular = false; // a file, not a folder or a device

    // The stamp of what path names (the name's bytes, as the file system has them); empty when
    // nothing is there.
    static std::optional<FileStamp> Of(const char* path)
    {
        struct stat status{};
        if (::stat(path, &status) != 0)
            return std::nullopt;
        return Of(status);
    }

    // The stamp that stat or fstat gave.
    static FileStamp Of(const struct stat& status)
    {
        constexpr std::int64_t kNs = 1000000000;
        return FileStamp{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                         static_cast<std::int64_t>(status.st_size),
                         static_cast<std::int64_t>(status.st_mtim.tv_sec) * kNs + status.st_mtim.tv_nsec,
                         static_cast<std::int64_t>(status.st_ctim.tv_sec) * kNs + status.st_ctim.tv_nsec,
                         S_ISREG(status.st_mode)};
    }

    bool operator==(const FileStamp& other) const
    {
        return std::tie(device, inode, size, modifiedNs, changedNs, regular)
            == std::tie(other.device, other.inode, other.size, other.modifiedNs, other.changedNs, other.regular);
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

} // namespace Tarsel
