#pragma once

#include "FuzzRoundTrip.h"

// The fuzz targets of the core-settings loaders; each takes any tree.
namespace Fuzz {

// The polymorphic painter loader.
Result Painter(const std::uint8_t* data, std::size_t size);
// A list through the shape-list loader, any other tree through the shape handle.
Result Shape(const std::uint8_t* data, std::size_t size);
// The core settings aggregate of an edited image, with its effects list.
Result Core(const std::uint8_t* data, std::size_t size);

// The saved default of every registered painter class.
std::vector<Seed> PainterSeeds();
// The saved default of every shape kind, alone and all in one list.
std::vector<Seed> ShapeSeeds();
// The default core settings, with a custom frame, and holding each registered effect class.
std::vector<Seed> CoreSeeds();

} // namespace Fuzz
