/*
 * Supplies the real clock: the factory returns a new shared SystemClock, whose Now reads
 * std::chrono::system_clock on every call.
 */
#include "Time/ClockFactory.h"

namespace Time {

namespace {

class SystemClock : public ISystemClock
{
public:
    std::chrono::system_clock::time_point Now() const override { return std::chrono::system_clock::now(); }
};

} // namespace

ISystemClock::~ISystemClock() = default;
ClockFactory::~ClockFactory() = default;

std::shared_ptr<ISystemClock> ClockFactory::CreateSystemClock() const { return std::make_shared<SystemClock>(); }

} // namespace Time
