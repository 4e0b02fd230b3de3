#pragma once

#include "Core/IDataOutput.h"
#include "Core/TarselCoreExport.h"

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Core {

// Appends what is written to a string that the caller keeps alive.
class TARSEL_CORE_EXPORT DataOutputString final : public IDataOutput
{
public:
    // Throws std::invalid_argument for a null buffer.
    static boost::intrusive_ptr<IDataOutput> Create(std::string* buffer);

    ~DataOutputString() override;
    void Write(const void* data, std::size_t size) override;

private:
    explicit DataOutputString(std::string* buffer);

    std::string* m_buffer;
};

} // namespace Core
