#pragma once

#include "Tarsel/Exception.h"

#include <string>

namespace PhotoCore {

// Counts how deep a recursive load runs on this thread and refuses to go deeper than Max
// levels with Tarsel::Exception: a crafted tree must not exhaust the stack. Each Tag has
// its own counter.
template <class Tag, int Max>
class NestingGuard
{
public:
    explicit NestingGuard(const char* what)
    {
        if (s_depth >= Max)
            TARSEL_THROW(std::string(what) + " nested deeper than " + std::to_string(Max) + " levels");
        ++s_depth;
    }
    ~NestingGuard() { --s_depth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    inline static thread_local int s_depth = 0;
};

} // namespace PhotoCore
