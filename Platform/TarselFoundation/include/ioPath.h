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

    // Joins with a separator.
    ioPath operator/(const ioPath& other) const;
    // Appends the other path's text, without a separator.
    ioPath operator+(const ioPath& other) const;

    // The last component's extension with its dot ("" when there is none, also for "." and "..").
    std::string extension() const;
    bool exists() const;
    // Creates the folder with every missing parent; false when it cannot.
    static bool create_directories(const ioPath& folder);

    bool operator==(const ioPath& other) const { return m_path == other.m_path; }
    bool operator!=(const ioPath& other) const { return !(*this == other); }

private:
    std::filesystem::path m_path;
};
