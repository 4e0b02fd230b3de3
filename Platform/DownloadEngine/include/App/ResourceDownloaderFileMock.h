#pragma once

#include "App/IResourceDownloader.h"
#include "DownloadEngineExport.h"

#include "ioPath.h"

namespace App {

// Serves downloads from a local folder: the address's path, below the folder, is copied to the
// target in chunks of chunkSize bytes. Paths that would leave the folder are refused.
class DOWNLOAD_ENGINE_EXPORT ResourceDownloaderFileMock final : public IResourceDownloader
{
public:
    ResourceDownloaderFileMock(ioPath folder, int chunkSize);
    ~ResourceDownloaderFileMock() override;

    void start(const Request& request, Completion done) override;
    void cancel() override;

private:
    const ioPath m_folder;
    const int m_chunkSize;
};

} // namespace App
