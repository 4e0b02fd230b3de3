#pragma once

#include "DownloadEngineExport.h"

#include <cstdint>
#include <string>

namespace App {

// Receives the engine's and its collaborators' events. Called from any thread.
class DOWNLOAD_ENGINE_EXPORT IEventTracer
{
public:
    enum class Event : std::int32_t
    {
        DownloadStarted = 1,
        DownloadFailed = 2,
        HashCompared = 3,
        HashRegistered = 4,
        ResourceReady = 5,
    };

    struct TraceRecord
    {
        std::int64_t time = 0;
        std::int64_t value = 0;
        std::string text;
    };

    virtual ~IEventTracer();
    virtual void trace(Event event, const TraceRecord& record) = 0;
};

} // namespace App
