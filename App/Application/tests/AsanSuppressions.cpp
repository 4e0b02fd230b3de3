// AddressSanitizer defaults of the helper programs that open a real X display: the suppressions
// alone, so that they start as quickly as without them.

extern "C" const char* __asan_default_options() { return "suppressions=" KALEON_ASAN_SUPPRESSIONS; }
