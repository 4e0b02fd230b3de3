#pragma once

// The blocks of map entries that a thread's trees freed and the thread keeps for its next
// trees (see PropertyTree.cpp for why). Each thread keeps its own; they are freed when it ends.

#include "TarselFoundationExport.h"

#include <cstddef>

namespace PropertyTreeBlocks {

// A thread keeps blocks up to this many bytes in all; a block freed past that goes back to the
// allocator.
constexpr std::size_t kKeptBytesLimit = std::size_t{32} << 20;
// Larger blocks (maps of more than about forty keys) are not kept.
constexpr std::size_t kLargestKept = 4096;

struct Kept
{
    std::size_t bytes = 0;
    std::size_t blocks = 0;
};

// What the calling thread keeps now.
TARSEL_FOUNDATION_EXPORT Kept KeptByThisThread() noexcept;

} // namespace PropertyTreeBlocks
