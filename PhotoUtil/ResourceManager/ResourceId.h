#pragma once

#include "ResourceManagerExport.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace Kaleon {

// A downloadable resource: a kind of the resource-kind table and a base name.
struct ResourceId
{
    std::int32_t kind = 0;
    std::string name;

    // A kind other than 0 and a non-empty name of ASCII letters, digits and "_" only, so that a
    // name can never leave its cache folder. The kind is not looked up.
    KALEON_RESOURCE_MANAGER_EXPORT bool IsValid() const;

    bool operator<(const ResourceId& other) const { return std::tie(kind, name) < std::tie(other.kind, other.name); }
    bool operator==(const ResourceId& other) const { return kind == other.kind && name == other.name; }
};

} // namespace Kaleon
