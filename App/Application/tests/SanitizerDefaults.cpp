// Sanitizer defaults of the Qt test programs (the environment may still override them). They
// live in the programs themselves because the test list is also read from them at build time.

extern "C" {

// Full allocation stacks, so that a suppression can name the library that leaked.
#ifdef KALEON_ASAN_SUPPRESSIONS
const char* __asan_default_options() { return "fast_unwind_on_malloc=0:suppressions=" KALEON_ASAN_SUPPRESSIONS; }
#else
const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
#endif

const char* __lsan_default_options() { return "print_suppressions=0:suppressions=" KALEON_LSAN_SUPPRESSIONS; }

} // extern "C"
