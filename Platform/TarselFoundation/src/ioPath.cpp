/*
 * Wraps std::filesystem::path behind UTF-8 strings, with joining, extension and existence checks
 * and directory creation that report failure through return values instead of exceptions.
 */
#include "ioPath.h"

namespace {

std::filesystem::path FromUtf8(const std::string& utf8)
{
    // On Linux the native encoding of paths is UTF-8 already.
    return std::filesystem::path(utf8);
}

} // namespace

ioPath::ioPath(const std::string& utf8)
    : m_path(FromUtf8(utf8))
{
}

ioPath::ioPath(const char* utf8)
    : m_path(FromUtf8(utf8))
{
}

std::string ioPath::utf8string() const
{
    return m_path.string();
}

ioPath ioPath::operator/(const ioPath& other) const
{
    ioPath joined;
    joined.m_path = m_path / other.m_path;
    return joined;
}

ioPath ioPath::operator+(const ioPath& other) const
{
    ioPath joined;
    // Appends with no separator, unlike operator/: "dir/name" + ".txt" gives "dir/name.txt".
    joined.m_path = m_path.native() + other.m_path.native();
    return joined;
}

std::string ioPath::extension() const
{
    return m_path.extension().string();
}

bool ioPath::exists() const
{
    std::error_code error;
    // With an error_code, a check that fails returns false instead of throwing.
    return std::filesystem::exists(m_path, error);
}

bool ioPath::create_directories(const ioPath& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder.m_path, error);
    // Also true when the folder already existed, since success is judged by is_directory
    // afterwards; an existing file at that path gives false.
    return !error && std::filesystem::is_directory(folder.m_path, error);
}
