#pragma once

// The shape-creator table (internal to the library).

#include "ShapeInfo/ShapeInfoBase.h"

#include <vector>

namespace PhotoCore {

// The table, built on the first call (thread-safe) and read-only afterwards. The library
// also calls it while it loads, so that it is filled before any exported function runs;
// calling it again only returns the same table.
const std::vector<ShapeInfoBase::CreatorItem>& ShapeCreatorTable();

} // namespace PhotoCore
