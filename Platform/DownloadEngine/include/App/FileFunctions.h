#pragma once

#include "DownloadEngineExport.h"

#include "ioPath.h"

#include <vector>

namespace App {

DOWNLOAD_ENGINE_EXPORT bool fileExists(const ioPath& path);
// Reads the whole file in large blocks; false when it cannot be read.
DOWNLOAD_ENGINE_EXPORT bool readWholeFileToBuffer(const ioPath& path, std::vector<unsigned char>& buffer);
// False when there was nothing to remove or it cannot be removed.
DOWNLOAD_ENGINE_EXPORT bool removeFile(const ioPath& path);

} // namespace App
