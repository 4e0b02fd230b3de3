/*
 * Reads a plain key=value file once, in the constructor, into m_values; the two accessors only
 * look keys up. Blank lines, lines starting with '#' or ';', and lines without '=' are skipped. A
 * file that cannot be opened throws OpenFileError.
 */
#include "App/ConfigFile.h"

#include <filesystem>
#include <fstream>

namespace App {

namespace {

std::string Trimmed(const std::string& text)
{
    const char* const blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

ConfigFile::ConfigFile(const ioPath& file)
{
    std::ifstream stream(std::filesystem::u8path(file.utf8string()));
    if (!stream)
        throw OpenFileError("Cannot open file: " + file.utf8string());
    std::string line;
    while (std::getline(stream, line)) {
        const std::string content = Trimmed(line);
        if (content.empty() || content[0] == '#' || content[0] == ';')
            continue;
        const std::size_t equals = content.find('=');
        if (equals == std::string::npos)
            continue;
        // The line is split at the first '=', so a value may itself contain '='. For example, " a
        // = b=c " gives key "a" and value "b=c". A repeated key keeps its last value.
        m_values[Trimmed(content.substr(0, equals))] = Trimmed(content.substr(equals + 1));
    }
}

bool ConfigFile::IsKeyExists(const std::string& key) const { return m_values.count(key) != 0; }

// std::map::at throws std::out_of_range for an absent key, so callers check IsKeyExists first.
std::string ConfigFile::GetStringValue(const std::string& key) const { return m_values.at(key); }

} // namespace App
