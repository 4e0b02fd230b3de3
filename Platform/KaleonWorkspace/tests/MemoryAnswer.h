#pragma once

// The memory the process may still have, as a test tells it to the decoder.

#include "Util/ProcessMemory.h"

#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>

namespace TestSupport {

// While it lives, the decoder is told that the process may have what answer gives.
class MemoryAnswer
{
public:
    explicit MemoryAnswer(std::function<std::optional<quint64>()> answer)
    {
        Util::SetAvailableMemoryForTesting(std::move(answer));
    }
    explicit MemoryAnswer(quint64 bytes) : MemoryAnswer([bytes] { return std::optional<quint64>(bytes); }) {}
    ~MemoryAnswer() { Util::SetAvailableMemoryForTesting({}); }
    MemoryAnswer(const MemoryAnswer&) = delete;
    MemoryAnswer& operator=(const MemoryAnswer&) = delete;
};

} // namespace TestSupport
