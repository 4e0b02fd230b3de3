#pragma once

#include "Core/IDataInput.h"
#include "Core/JsonReader.h"
#include "Core/Property.h"
#include "Core/TarselCoreExport.h"

#include <boost/intrusive_ptr.hpp>

#include <cstddef>

namespace Core {

// Reads JSON text into a Property tree. The document is the property itself: an object's
// members become children by name (a repeated name keeps its last value), an array's elements
// become children named "0", "1", ... in order, and a scalar (string, number, true, false,
// null) becomes the value's text.
class TARSEL_CORE_EXPORT PropertySerializer
{
public:
    // Texts larger than this are refused before they are parsed (lists come from the network).
    static constexpr std::size_t kMaxInputSize = JsonReader::kMaxSize;

    // Reads the input to its end. With clear the property's value and children are replaced;
    // without it the document's members are merged into the children it already has. Throws
    // std::runtime_error for text that is not JSON, is too large or nests deeper than
    // JsonReader::kMaxDepth, and std::invalid_argument for a null input; the property is
    // unchanged then.
    static void Deserialize(Property& property, const boost::intrusive_ptr<IDataInput>& input, bool clear);
};

} // namespace Core
