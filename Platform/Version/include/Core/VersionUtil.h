#pragma once

#include "Core/Version.h"

#include <charconv>
#include <cstddef>
#include <string>

namespace Core::Util {

// Reads a version from text split at separator. Each of the first three parts counts by its
// leading decimal digits (a part without any, or a missing part, gives 0; a number too large
// for 32 bits gives 0), so "24.3.0" split at "-" gives major 24. Independent of the C locale.
inline Version VersionFromString(const std::string& text, const std::string& separator)
{
    std::int32_t parts[3] = {0, 0, 0};
    std::size_t begin = 0;
    for (std::int32_t& part : parts) {
        if (begin > text.size())
            break;
        const std::size_t end = separator.empty() ? std::string::npos : text.find(separator, begin);
        const std::size_t stop = end == std::string::npos ? text.size() : end;
        std::int32_t value = 0;
        if (std::from_chars(text.data() + begin, text.data() + stop, value).ec == std::errc())
            part = value;
        begin = end == std::string::npos ? text.size() + 1 : end + separator.size();
    }
    return Version{parts[0], parts[1], parts[2]};
}

// The first count parts of version (1 to 3; other counts give all three), joined by separator.
inline std::string VersionToString(const Version& version, int count, const std::string& separator)
{
    const std::int32_t parts[3] = {version.major, version.minor, version.patch};
    const int used = count >= 1 && count <= 3 ? count : 3;
    std::string text;
    for (int i = 0; i < used; ++i) {
        if (i > 0)
            text += separator;
        text += std::to_string(parts[i]);
    }
    return text;
}

} // namespace Core::Util
