#pragma once

#include "TarselFoundationExport.h"

#include <filesystem>
#include <string>

// A file-system path that converts losslessly to and from its UTF-8 text.
class TARSEL_FOUNDATION_EXPORT ioPath
{
public:
    ioPath() = default;
    ioPath(const std::string& utf8);
    ioPath(const char* utf8);

    std::string utf8string() const;
    bool empty() const { return m_path.empty(); }

    ioPath operator/(const ioPath& other) const;

    bool operator==(const ioPath& other) const { return m_path == other.m_path; }
    bool operator!=(const ioPath& other) const { return !(*this == other); }

private:
    std::filesystem::path m_path;
};
