#pragma once

#include "App/IInternetConnectionChecker.h"

namespace App {

// A checker that always reports no connection, and no check.
class FakeConnectionChecker : public virtual IInternetConnectionChecker
{
public:
    FakeConnectionChecker();
    ~FakeConnectionChecker() override;

    bool IsConnected() const override;
    std::int64_t LastCheckTime() const override;

private:
    bool m_connected = false;
};

} // namespace App
