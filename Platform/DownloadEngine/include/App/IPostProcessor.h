#pragma once

#include "DownloadEngineExport.h"

namespace App {

struct ResourceDescriptor;

// Makes a resource's final file from its received download. Called on the engine's threads.
class DOWNLOAD_ENGINE_EXPORT IPostProcessor
{
public:
    enum Result
    {
        Done = 0,
        Failed = 1,
    };

    virtual ~IPostProcessor();
    virtual Result process(const ResourceDescriptor* descriptor) const = 0;
    // Makes the process() in progress, and every later one, give up soon and fail. Called by the
    // engine's abort() from another thread, so that abort() need not wait for a long extraction.
    // Does nothing unless overridden.
    virtual void abort();
};

} // namespace App
