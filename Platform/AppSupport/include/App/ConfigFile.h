#pragma once

#include "AppSupportExport.h"

#include "ioPath.h"

#include <map>
#include <stdexcept>
#include <string>

namespace App {

// A file of "key=value" lines, read once when constructed. The first "=" splits a line; white
// space around key and value is dropped; empty lines, lines without "=" and lines starting with
// "#" or ";" are skipped; a later key replaces an earlier one. Values are plain data: no quoting,
// includes or variable expansion, and commas are kept.
class APP_SUPPORT_EXPORT ConfigFile
{
public:
    struct OpenFileError : std::runtime_error
    {
        using std::runtime_error::runtime_error;
    };

    // Throws OpenFileError when the file cannot be opened for reading.
    explicit ConfigFile(const ioPath& file);

    bool IsKeyExists(const std::string& key) const;
    // Throws std::out_of_range for a key that is not in the file.
    std::string GetStringValue(const std::string& key) const;

private:
    std::map<std::string, std::string> m_values;
};

} // namespace App
