#pragma once

#include "Core/IDataInput.h"
#include "Core/TarselCoreExport.h"

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Core {

// Reads a string that the caller keeps alive and unchanged, from its first byte on.
class TARSEL_CORE_EXPORT DataInputString final : public IDataInput
{
public:
    // Throws std::invalid_argument for a null buffer.
    static boost::intrusive_ptr<IDataInput> Create(const std::string* buffer);

    ~DataInputString() override;
    std::size_t Read(void* data, std::size_t size) override;

private:
    explicit DataInputString(const std::string* buffer);

    const std::string* m_buffer;
    std::size_t m_position = 0;
};

} // namespace Core
