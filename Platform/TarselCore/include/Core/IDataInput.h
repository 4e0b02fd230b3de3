#pragma once

#include "Core/TarselCoreExport.h"

#include <boost/smart_ptr/intrusive_ref_counter.hpp>

#include <cstddef>

namespace Core {

// A source of bytes, held by boost::intrusive_ptr.
class TARSEL_CORE_EXPORT IDataInput : public boost::intrusive_ref_counter<IDataInput>
{
public:
    virtual ~IDataInput();
    // Copies up to size bytes into data and returns how many; fewer only at the end.
    virtual std::size_t Read(void* data, std::size_t size) = 0;

protected:
    IDataInput() = default;
};

} // namespace Core
