/*
 * Reads bytes from a file opened in binary mode behind IDataInput; Create throws with the system's
 * reason when the file cannot be opened, so each instance owns an open handle that its destructor
 * closes.
 */
#include "Core/DataInputFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace Core {

DataInputFile::DataInputFile(std::FILE* file)
    : m_file(file)
{
}

DataInputFile::~DataInputFile()
{
    std::fclose(m_file);
}

boost::intrusive_ptr<IDataInput> DataInputFile::Create(const ioPath& file)
{
    std::FILE* handle = std::fopen(file.utf8string().c_str(), "rb");
    if (!handle)
        throw std::runtime_error("cannot open " + file.utf8string() + ": " + std::strerror(errno));
    return boost::intrusive_ptr<IDataInput>(new DataInputFile(handle));
}

std::size_t DataInputFile::Read(void* data, std::size_t size)
{
    const std::size_t count = std::fread(data, 1, size, m_file);
    // A short count alone means end of file; only the stream's error flag turns it into an
    // exception.
    if (count < size && std::ferror(m_file))
        throw std::runtime_error("read error");
    return count;
}

} // namespace Core
