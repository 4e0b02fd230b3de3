#pragma once

#include "Proc/RefCounted.h"

namespace Proc {

// Makes the core's effect objects; the engine's closed libraries are its only callers.
class MEDIA_CORE_EXPORT IEffectFactory : public RefCounted
{
protected:
    ~IEffectFactory() override;
};

// Makes the core's filter objects; the engine's closed libraries are its only callers.
class MEDIA_CORE_EXPORT IFilterFactory : public RefCounted
{
protected:
    ~IFilterFactory() override;
};

} // namespace Proc
