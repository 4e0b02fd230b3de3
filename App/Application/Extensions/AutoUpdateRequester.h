#pragma once

#include "Extensions/Extension.h"

#include <chrono>
#include <functional>
#include <memory>

namespace App {

class ICustomizationManager;
class IProductSettingsManager;

// Asks for an automatic update check 5 seconds after the start, unless the product setting
// "autoUpdate" (default true) is false at onStart. The check itself is the owner's callback.
// GUI thread only.
class APPLICATION_EXPORT AutoUpdateRequester : public Extension
{
public:
    // Throws std::logic_error "NotNull can not initialized by null" for an empty manager.
    AutoUpdateRequester(const std::shared_ptr<ICustomizationManager>& customization,
                        const std::shared_ptr<IProductSettingsManager>& productSettings);
    // Drops a request still pending.
    ~AutoUpdateRequester() override;

    // The callback in place when the request falls due is the one called; an empty one clears it.
    void setAutoUpdateRequestCallback(const std::function<void()>& callback);
    // Each call schedules one more request.
    void onStart() override;

    // Tests shorten the wait; requests scheduled later use the new delay.
    static void setRequestDelayForTesting(std::chrono::milliseconds delay);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace App
