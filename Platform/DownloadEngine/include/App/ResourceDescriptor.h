#pragma once

#include "ioPath.h"

#include <cstdint>
#include <set>
#include <string>

namespace App {

// One downloadable resource: where it comes from, where it is written and what is done with it
// before it counts as ready.
struct ResourceDescriptor
{
    std::uint8_t initialized = 0;
    ioPath localPath;     // the final file
    ioPath temporaryPath; // the body is streamed here
    ioPath receivedPath;  // the finished download before post-processing (localPath when there is none)
    ioPath extraPath;
    std::string folder; // with name: where the validator looks the expected CRC up
    std::string name;
    std::string url;
    std::string extraText;
    std::int32_t unpack = 0;   // 1: the post-processor makes localPath from receivedPath
    std::int32_t checkCrc = 1; // 1: the validator must accept localPath
    std::int32_t engineSwitch = 0; // 1: a file already at localPath may be used without a download
    std::uint64_t maxBytes = 0; // a body larger than this fails; 0: only the engine's own cap
};

// Resources scheduled together, ordered by address.
using ResourceDescriptorBundle = std::set<const ResourceDescriptor*>;

} // namespace App
