#include "Util/SslUsage.h"

#include <atomic>

namespace Util {

namespace {
// Read by network code on any thread.
std::atomic<bool> s_useSsl{true};
} // namespace

void SetDefaultSslUsage(bool useSsl) { s_useSsl.store(useSsl); }

bool GetDefaultSslUsage() { return s_useSsl.load(); }

} // namespace Util
