#pragma once

#include "DownloadEngineExport.h"

namespace App {

struct ResourceDescriptor;

// Tells whether a resource's final file is intact. Called on the engine's threads.
class DOWNLOAD_ENGINE_EXPORT IValidator
{
public:
    enum Result
    {
        Match = 0,
        Mismatch = 1, // also for a file that cannot be read
        NotRegistered = 2,
    };

    virtual ~IValidator();
    virtual Result validate(const ResourceDescriptor* descriptor) const = 0;
};

} // namespace App
