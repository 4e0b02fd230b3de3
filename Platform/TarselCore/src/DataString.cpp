/*
 * Adapts a caller's std::string to the byte stream interfaces: the output appends each write to
 * the string, and the input copies from it at a position that only moves forward. Both keep a raw
 * pointer to the string, so it must outlive them, and Create refuses null.
 */
#include "Core/DataInputString.h"
#include "Core/DataOutputString.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Core {

IDataOutput::~IDataOutput() = default;

IDataInput::~IDataInput() = default;

DataOutputString::DataOutputString(std::string* buffer)
    : m_buffer(buffer)
{
}

DataOutputString::~DataOutputString() = default;

boost::intrusive_ptr<IDataOutput> DataOutputString::Create(std::string* buffer)
{
    if (!buffer)
        throw std::invalid_argument("DataOutputString: no buffer");
    return boost::intrusive_ptr<IDataOutput>(new DataOutputString(buffer));
}

void DataOutputString::Write(const void* data, std::size_t size)
{
    m_buffer->append(static_cast<const char*>(data), size);
}

DataInputString::DataInputString(const std::string* buffer)
    : m_buffer(buffer)
{
}

DataInputString::~DataInputString() = default;

boost::intrusive_ptr<IDataInput> DataInputString::Create(const std::string* buffer)
{
    if (!buffer)
        throw std::invalid_argument("DataInputString: no buffer");
    return boost::intrusive_ptr<IDataInput>(new DataInputString(buffer));
}

std::size_t DataInputString::Read(void* data, std::size_t size)
{
    // Clamping the position keeps a string that shrank since the last read from wrapping the
    // subtraction; 8 bytes read up to position 3 leave 5 available.
    const std::size_t available = m_buffer->size() - std::min(m_position, m_buffer->size());
    const std::size_t count = std::min(size, available);
    if (count > 0)
        std::memcpy(data, m_buffer->data() + m_position, count);
    m_position += count;
    return count;
}

} // namespace Core
