// The libFuzzer entry of the settings fuzzers, built once per target with KALEON_FUZZ_TARGET
// naming a function of Fuzz.

#include KALEON_FUZZ_HEADER

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fuzz::Result result = Fuzz::KALEON_FUZZ_TARGET(data, size);
    if (result.outcome == Fuzz::Outcome::Mismatch) {
        std::fprintf(stderr, "%s\n", result.detail.c_str());
        std::abort();
    }
    return 0;
}
