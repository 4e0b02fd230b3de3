#pragma once

#include "Extensions/Extension.h"

#include <memory>

namespace App {

class IProductSettingsManager;

// Stores the bitness of the running build ("x64") under the product setting "ArchitectBits"
// at every start.
class APPLICATION_EXPORT InstallerUpdater : public Extension
{
public:
    // Throws std::logic_error "NotNull can not initialized by null" for an empty manager.
    explicit InstallerUpdater(const std::shared_ptr<IProductSettingsManager>& productSettings);
    ~InstallerUpdater() override;
    void onStart() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
