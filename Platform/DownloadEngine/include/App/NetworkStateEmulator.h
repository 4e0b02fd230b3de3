#pragma once

#include "App/INetworkStateChecker.h"
#include "DownloadEngineExport.h"

#include "ioPath.h"

#include <atomic>

namespace App {

// Emulates being offline for testers. The file is only read, at every check: a first line of
// "offline" or "0" means offline, "online" or "1" online. No file name means no emulation; a file
// that cannot be read or holds anything else means no emulation too, with one warning.
class DOWNLOAD_ENGINE_EXPORT NetworkStateEmulator final : public INetworkStateChecker
{
public:
    explicit NetworkStateEmulator(ioPath file);
    ~NetworkStateEmulator() override;

    bool isOnline() const override;

private:
    const ioPath m_file;
    mutable std::atomic<bool> m_warned{false};
};

} // namespace App
