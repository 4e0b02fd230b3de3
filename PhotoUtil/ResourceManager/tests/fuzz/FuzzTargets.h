#pragma once

#include <cstddef>
#include <cstdint>

namespace Fuzz {

// Each feeds one hostile input through the code under test and answers whether the promises that
// must hold for any input did; a crash or a sanitizer finding is a failure too.

// A checksum list: parsing and validating against it never throws and never registers a
// hash that no item named.
bool HashList(const std::uint8_t* data, std::size_t size);
// A downloaded archive: the archive is gone afterwards, no file appears but the final one, and a
// final file exists only when extraction reports success.
bool ZipArchive(const std::uint8_t* data, std::size_t size);

} // namespace Fuzz
