#pragma once

#include "DownloadEngineExport.h"

#include "ioPath.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace App {

// Fetches one body into a file. Used on the engine's thread only, one transfer at a time.
class DOWNLOAD_ENGINE_EXPORT IResourceDownloader
{
public:
    struct Request
    {
        std::string url;
        ioPath target; // created or truncated
        std::map<std::string, std::string> headers;
        std::uint64_t maxBytes = 0; // counted as the body streams, whether a length was sent or not
        int timeoutMs = 0; // without a byte moving
        // The whole transfer must end within graceMs plus the time its body (the length the
        // final response announces, not a redirect's, else maxBytes) takes at minimumBytesPerSecond.
        int graceMs = 0;
        std::uint64_t minimumBytesPerSecond = 0;
    };
    // An empty text for success, else why the transfer failed.
    using Completion = std::function<void(const std::string& error)>;

    virtual ~IResourceDownloader();
    // Calls done exactly once, possibly before it returns, unless cancel() comes first.
    virtual void start(const Request& request, Completion done) = 0;
    // Stops the transfer in progress without calling its completion.
    virtual void cancel() = 0;
};

} // namespace App
