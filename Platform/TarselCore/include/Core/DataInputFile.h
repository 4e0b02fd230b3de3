#pragma once

#include "Core/IDataInput.h"
#include "Core/TarselCoreExport.h"

#include "ioPath.h"

#include <boost/intrusive_ptr.hpp>

#include <cstdio>

namespace Core {

// Reads a file from its first byte on.
class TARSEL_CORE_EXPORT DataInputFile final : public IDataInput
{
public:
    // Throws std::runtime_error when the file cannot be opened.
    static boost::intrusive_ptr<IDataInput> Create(const ioPath& file);

    ~DataInputFile() override;
    // Throws std::runtime_error on a read error.
    std::size_t Read(void* data, std::size_t size) override;

private:
    explicit DataInputFile(std::FILE* file);

    std::FILE* m_file;
};

} // namespace Core
