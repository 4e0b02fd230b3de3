#pragma once

#include "PropertyTree.h"

#include <cstddef>
#include <cstdint>
#include <string>

// A compact byte form of property trees for the settings fuzzers. Every byte string reads as
// some tree, so each mutation reaches the loaders; the scalar kinds are kept, so a saved tree
// written with Encode reads back equal and the seeds are exactly what the classes save.
//
// A tree is one tag byte, then what its kind (the low three bits) needs:
//   0 null, 1 bool (bit 3), 2 integer of 1-8 little-endian bytes (bits 3-5 + 1, sign-extended),
//   3 double (8 little-endian bytes), 4 text (LEB128 length, bytes), 5 list (LEB128 count, trees),
//   6 map (LEB128 count, then key as a text without its tag and a tree per entry),
//   7 short text (length in bits 3-7, bytes).
// Input that ends early ends every open container; lengths and counts are capped by what is
// left, and containers deeper than kMaxDepth read as null.
namespace FuzzTree {

inline constexpr int kMaxDepth = 1024;

PropertyTree Decode(const std::uint8_t* data, std::size_t size);
std::string Encode(const PropertyTree& tree);

} // namespace FuzzTree
