// Loads a driver and closes it again, as a library closes a driver it tried:
//   ModuleUnloadProbe <driver>        and ends
//   ModuleUnloadProbe <driver> leak   and leaves 24 bytes of its own with nothing pointing to them
// Prints whether the driver is still loaded once closed; LeakSanitizer reports at the end.

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool DriverLoaded()
{
    bool loaded = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name != nullptr && std::strstr(info->dlpi_name, "swrast_dri") != nullptr)
                *static_cast<bool*>(data) = true;
            return 0;
        },
        &loaded);
    return loaded;
}

// On a thread that ends, so that no stack the leak checker scans still holds the address.
__attribute__((noinline)) void LeakOfOurOwn()
{
    std::thread([] {
        void* volatile leaked = std::malloc(24);
        leaked = nullptr;
        (void)leaked;
    }).join();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "leak") != 0)) {
        std::fprintf(stderr, "usage: %s <driver> [leak]\n", argv[0]);
        return 2;
    }
    void* driver = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (driver == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    dlclose(driver);
    if (argc == 3)
        LeakOfOurOwn();
    std::printf("loaded once closed: %s\n", DriverLoaded() ? "yes" : "no");
    // A leak checker ends the process without flushing it.
    std::fflush(stdout);
    return 0;
}
