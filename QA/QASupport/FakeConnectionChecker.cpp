/*
 * Reports no connection, from a flag initialised false and never changed, and zero as the last
 * check time.
 */
#include "FakeConnectionChecker.h"

namespace App {

FakeConnectionChecker::FakeConnectionChecker() = default;
FakeConnectionChecker::~FakeConnectionChecker() = default;

bool FakeConnectionChecker::IsConnected() const { return m_connected; }

std::int64_t FakeConnectionChecker::LastCheckTime() const { return 0; }

} // namespace App
