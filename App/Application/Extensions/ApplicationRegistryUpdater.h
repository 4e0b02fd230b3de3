#pragma once

#include "Extensions/Extension.h"

#include <memory>

namespace App {

class IProductSettingsManager;

// Stores the folder of the running executable, with native separators and one trailing
// separator, under the product setting "Path" at every start.
class APPLICATION_EXPORT ApplicationRegistryUpdater : public Extension
{
public:
    // Throws std::logic_error "NotNull can not initialized by null" for an empty manager.
    explicit ApplicationRegistryUpdater(const std::shared_ptr<IProductSettingsManager>& productSettings);
    ~ApplicationRegistryUpdater() override;
    void onStart() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
