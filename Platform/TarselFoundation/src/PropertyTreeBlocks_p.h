#pragma once

// The block of map entries that a thread keeps from the trees it freed: the highest-addressed
// one, so that the allocator keeps the memory below it (see PropertyTree.cpp for why). Each
// thread keeps its own, and frees it when a higher one comes or the thread ends.

#include "TarselFoundationExport.h"

#include <cstddef>

namespace PropertyTreeBlocks {

struct Kept
{
    const void* block = nullptr; // null: none
    std::size_t bytes = 0;
};

// What the calling thread keeps now.
TARSEL_FOUNDATION_EXPORT Kept KeptByThisThread() noexcept;

} // namespace PropertyTreeBlocks
