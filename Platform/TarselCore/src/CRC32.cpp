#include "Core/CRC32.h"

#include <isa-l/crc.h>

#include <algorithm>
#include <limits>

namespace Core {

std::uint32_t CRC32::Get(const void* data, std::size_t size)
{
    return Update(0, data, size);
}

std::uint32_t CRC32::Update(std::uint32_t crc, const void* data, std::size_t size)
{
    // ISA-L takes a 64-bit length, but stays in slices so that no platform's length type truncates.
    const auto* bytes = static_cast<const unsigned char*>(data);
    constexpr std::size_t slice = std::size_t{1} << 30;
    while (size > 0) {
        const std::size_t count = std::min(size, slice);
        crc = crc32_gzip_refl(crc, bytes, count);
        bytes += count;
        size -= count;
    }
    return crc;
}

} // namespace Core
