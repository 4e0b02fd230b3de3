#pragma once

#include "Proc/RefCounted.h"

#include <cstdint>
#include <string>

namespace Proc {

// A sequence of frames the core can play: a video or an animated picture.
class MEDIA_CORE_EXPORT IDataVideo : public RefCounted
{
public:
    // The file the frames come from, as UTF-8.
    virtual std::string GetFilePath() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // At least 1.
    virtual int GetFrameCount() const = 0;

protected:
    ~IDataVideo() override;
};

} // namespace Proc
