// The libFuzzer entry, built once per target with KALEON_FUZZ_TARGET naming a function of Fuzz.

#include "FuzzTargets.h"

#include <glog/logging.h>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Hostile inputs log on every run; only a crash matters here.
    FLAGS_minloglevel = google::GLOG_FATAL;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!Fuzz::KALEON_FUZZ_TARGET(data, size))
        std::abort();
    return 0;
}
