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
