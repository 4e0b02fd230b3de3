#pragma once

#include "FieldTable.h"
#include "PropertyTree.h"

namespace PhotoCore {

// The manner of the small hand-kept records (pass-through, general frame, the rectangle
// painter's radius): writing adds every key to the tree without emptying it, reading changes
// only what the tree holds.

// Makes the tree a map, keeping its keys, and writes every field of R, defaults included.
template <class R>
void WriteAllFields(const R& record, PropertyTree& tree)
{
    WriteFields(record, tree, WriteOptions{false, false});
}

// Reads the fields whose keys the tree holds; other fields, and every field when the tree
// is no map, keep their values.
template <class R>
void ReadPresentFields(R& record, const PropertyTree& tree)
{
    if (tree.isMap())
        ReadFields(record, tree.getMap(), ReadOptions{false});
}

} // namespace PhotoCore
