#pragma once

#include "Core/IDataInput.h"
#include "Core/Property.h"
#include "Core/TarselCoreExport.h"

#include <boost/intrusive_ptr.hpp>

#include <cstddef>

namespace Core {

// Reads JSON text into a property. Objects give named children in document order, arrays give
// children named by their index ("0", "1", ...), and scalars give text values: strings as they
// are, numbers in their shortest exact form, true and false as words, null as "".
class TARSEL_CORE_EXPORT PropertySerializer
{
public:
    // Texts larger than this are refused before they are parsed.
    static constexpr std::size_t kMaxInputSize = std::size_t{64} << 20;

    // With documentIsRoot the document fills root (its name stays); otherwise the document's
    // top-level member named like root does. Replaces root's value and children. Throws a
    // std::runtime_error for unreadable, oversized or malformed text, std::out_of_range for an
    // absent top-level member; root is unchanged then.
    static void Deserialize(Property& root, const boost::intrusive_ptr<IDataInput>& input, bool documentIsRoot);
};

} // namespace Core
