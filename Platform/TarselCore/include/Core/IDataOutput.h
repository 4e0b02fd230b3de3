#pragma once

#include "Core/TarselCoreExport.h"

#include <boost/smart_ptr/intrusive_ref_counter.hpp>

#include <cstddef>

namespace Core {

// A sink of bytes, held by boost::intrusive_ptr.
class TARSEL_CORE_EXPORT IDataOutput : public boost::intrusive_ref_counter<IDataOutput>
{
public:
    virtual ~IDataOutput();
    // Appends size bytes; failures are the sink's exceptions.
    virtual void Write(const void* data, std::size_t size) = 0;

protected:
    IDataOutput() = default;
};

} // namespace Core
