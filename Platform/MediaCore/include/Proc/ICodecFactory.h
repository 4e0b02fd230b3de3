#pragma once

#include "Proc/RefCounted.h"

#include <map>
#include <string>
#include <vector>

namespace Proc {

// The media kinds as the codec factory numbers them.
enum MediaKind : int { MEDIA_VIDEO = 1, MEDIA_AUDIO = 2, MEDIA_TEXT_SUBTITLES = 4 };

// The media core's codecs: which implementations exist for a codec, and which codecs an
// implementation can serve now.
class MEDIA_CORE_EXPORT ICodecFactory : public RefCounted
{
public:
    // Codec identifier -> names of its implementations, for one media kind.
    using Listing = std::map<std::string, std::vector<std::string>>;

    virtual Listing ListEncoders(int kind) const = 0;
    virtual Listing ListDecoders(int kind) const = 0;
    // The codecs the implementation offers now.
    virtual std::vector<std::string> QueryEncoders(const std::string& implementation, bool usable, bool hardware) const = 0;
    virtual std::vector<std::string> QueryDecoders(const std::string& implementation, bool usable, bool hardware) const = 0;

protected:
    ~ICodecFactory() override;
};

// Told of the core's events; the core keeps its own reference.
class MEDIA_CORE_EXPORT ICoreTracker : public RefCounted
{
protected:
    ~ICoreTracker() override;
};

} // namespace Proc
