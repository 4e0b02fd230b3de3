#pragma once

#include <cstdint>

namespace Core {

// A product version of the version library: major, minor and third number.
struct Version
{
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t patch = 0;

    friend bool operator==(const Version& a, const Version& b)
    {
        return a.major == b.major && a.minor == b.minor && a.patch == b.patch;
    }
    friend bool operator!=(const Version& a, const Version& b) { return !(a == b); }
};

} // namespace Core
