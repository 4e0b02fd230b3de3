#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Kaleon::ResourceKinds {

struct Kind
{
    std::int32_t serverIndex;
    std::string folder;
    std::string fileSuffix;
    bool checkCrc;
    std::string downloadSuffix; // empty: the file is downloaded as it is kept
    std::uint8_t unpack;
    std::uint8_t engineSwitch;
    std::uint64_t maxBytes; // 0: the download engine's cap
};

// A checksum list is a few KiB of JSON; more is refused while it streams, length or not.
inline constexpr std::uint64_t kMaxListBytes = std::uint64_t{4} << 20;

// Server 0 serves the models, 1 the media content, 2 the checksum lists.
inline const std::map<std::int32_t, Kind>& Table()
{
    static const std::map<std::int32_t, Kind> table{
        {1, {0, "libraries", ".dat", true, ".dat.zip", 1, 1, 0}},
        {2, {1, "backgrounds", ".jpg", true, "", 0, 1, 0}},
        {3, {1, "textures", ".png", true, "", 0, 1, 0}},
        {4, {2, "configs", ".json", false, "", 0, 0, kMaxListBytes}}, // the list of checksum lists, "list"
        {5, {2, "configs", ".json", true, "", 0, 0, kMaxListBytes}}, // one kind's checksum list, named after its folder
    };
    return table;
}

// Replaced, once, by the resource's path below its server.
inline constexpr char kMarker[] = "-KALEON_RESOURCE-";
inline constexpr char kTemporarySuffix[] = ".tmp";
inline constexpr char kArchiveSuffix[] = ".zip";

} // namespace Kaleon::ResourceKinds
