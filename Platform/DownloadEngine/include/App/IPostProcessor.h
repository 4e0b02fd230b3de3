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
};

} // namespace App
