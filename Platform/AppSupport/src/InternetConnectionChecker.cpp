/*
 * Makes a connection checker that never checks. It always reports connected with a last check time
 * of 0, and it only stores the period, which CheckPeriod reads back.
 */
#include "App/InternetConnectionChecker.h"

namespace App {

namespace {

class OfflineSafeChecker : public IInternetConnectionChecker
{
public:
    explicit OfflineSafeChecker(std::chrono::microseconds period) : m_period(period) {}
    bool IsConnected() const override { return true; }
    std::int64_t LastCheckTime() const override { return 0; }
    std::chrono::microseconds Period() const { return m_period; }

private:
    std::chrono::microseconds m_period;
};

} // namespace

std::shared_ptr<IInternetConnectionChecker> createInternetConnectionChecker(std::chrono::microseconds period)
{
    return std::make_shared<OfflineSafeChecker>(period);
}

std::chrono::microseconds CheckPeriod(const IInternetConnectionChecker& checker)
{
    const auto* made = dynamic_cast<const OfflineSafeChecker*>(&checker);
    // A checker not made by createInternetConnectionChecker gives a zero period.
    return made != nullptr ? made->Period() : std::chrono::microseconds::zero();
}

} // namespace App
