#pragma once

#include <string>

namespace PhotoCore {

// The key of a saved shape's class id (ShapeInfoBase::SerializePtr / DeserializePtr). One
// object for the whole library; the painters' "name" is a different one.
inline const std::string SHAPE_CLASS_ID_KEY = "name";

} // namespace PhotoCore
