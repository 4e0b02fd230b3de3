// The libFuzzer entry, built once per target with KALEON_FUZZ_TARGET naming a function of Fuzz.

#include "FuzzTargets.h"

#include <glog/logging.h>

#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Hostile inputs log on every run; only a crash matters here.
    FLAGS_minloglevel = google::GLOG_FATAL;
#ifdef KALEON_FUZZ_MAX_LEN
    // Without it the inputs stay as small as the largest seed. Flags are read after this returns.
    static char maxLen[] = "-max_len=" KALEON_FUZZ_MAX_LEN;
    static std::vector<char*> arguments(*argv, *argv + *argc);
    for (char* argument : arguments) {
        if (std::strncmp(argument, "-max_len=", 9) == 0)
            return 0;
    }
    arguments.push_back(maxLen);
    *argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    *argv = arguments.data();
#else
    static_cast<void>(argc);
    static_cast<void>(argv);
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!Fuzz::KALEON_FUZZ_TARGET(data, size))
        std::abort();
    return 0;
}
