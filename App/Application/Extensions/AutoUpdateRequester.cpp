/*
 * Schedules one delayed call to the owner's callback at each onStart, as long as auto-update is
 * on. The delay is a file-wide value that tests may change.
 */
#include "Extensions/AutoUpdateRequester.h"

#include "NotNull.h"

#include "App/ICustomizationManager.h"
#include "App/IProductSettingsManager.h"

#include <QObject>
#include <QTimer>

namespace App {

namespace {

// Shared by all requesters and read only when a request is scheduled.
std::chrono::milliseconds s_requestDelay{5000};

} // namespace

struct AutoUpdateRequester::Impl
{
    Impl(const std::shared_ptr<ICustomizationManager>& customization,
         const std::shared_ptr<IProductSettingsManager>& productSettings)
        : customization(customization), productSettings(productSettings)
    {
    }

    NotNull<std::shared_ptr<ICustomizationManager>> customization;
    NotNull<std::shared_ptr<IProductSettingsManager>> productSettings;
    std::function<void()> callback;
    // Timers die with it, so a destroyed requester is never called back.
    QObject timerContext;
};

AutoUpdateRequester::AutoUpdateRequester(const std::shared_ptr<ICustomizationManager>& customization,
                                         const std::shared_ptr<IProductSettingsManager>& productSettings)
    : m_impl(std::make_unique<Impl>(customization, productSettings))
{
}

AutoUpdateRequester::~AutoUpdateRequester() = default;

void AutoUpdateRequester::setAutoUpdateRequestCallback(const std::function<void()>& callback)
{
    m_impl->callback = callback;
}

void AutoUpdateRequester::onStart()
{
    // A missing setting counts as true, so requests are made unless the setting is stored as
    // false.
    if (!m_impl->productSettings->GetBool("autoUpdate", true))
        return;
    Impl* impl = m_impl.get();
    // The lambda holds a raw Impl pointer. Qt drops a single-shot whose context object is
    // destroyed, and timerContext is destroyed with the very Impl the lambda points to.
    QTimer::singleShot(static_cast<int>(s_requestDelay.count()), &impl->timerContext, [impl] {
        if (impl->callback)
            impl->callback();
    });
}

void AutoUpdateRequester::setRequestDelayForTesting(std::chrono::milliseconds delay) { s_requestDelay = delay; }

} // namespace App
