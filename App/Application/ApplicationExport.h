#pragma once

// Symbols of the application framework library are hidden by default; this marks what it
// exports. Class templates carry it too, so that their instantiations keep one type identity
// across the library, the executable and the tests.
#define APPLICATION_EXPORT __attribute__((visibility("default")))
