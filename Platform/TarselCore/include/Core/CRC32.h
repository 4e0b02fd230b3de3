#pragma once

#include "Core/TarselCoreExport.h"

#include <cstddef>
#include <cstdint>

namespace Core {

// The IEEE CRC-32 of zip, gzip and zlib's crc32 (reflected, polynomial 0xEDB88320).
class TARSEL_CORE_EXPORT CRC32
{
public:
    static std::uint32_t Get(const void* data, std::size_t size);
    // Continues a CRC-32 over more bytes; Update(0, ...) starts one.
    static std::uint32_t Update(std::uint32_t crc, const void* data, std::size_t size);
};

} // namespace Core
