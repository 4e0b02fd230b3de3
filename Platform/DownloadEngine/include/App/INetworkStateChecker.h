#pragma once

#include "DownloadEngineExport.h"

namespace App {

// Whether the engine may go to the network now. Called on the engine's threads.
class DOWNLOAD_ENGINE_EXPORT INetworkStateChecker
{
public:
    virtual ~INetworkStateChecker();
    virtual bool isOnline() const = 0;
};

} // namespace App
