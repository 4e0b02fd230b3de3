// Loads the stand-in driver, uses it and closes it, as GLX does with a display's driver:
//   DriverLeakProbe <driver> kept   around the probe's keeping of what loaded meanwhile
//   DriverLeakProbe <driver> ours   without it
// Prints whether the driver is still loaded once closed; a leak checker reports at the end.

#include "LoadedModules_p.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[2], "kept") != 0 && std::strcmp(argv[2], "ours") != 0)) {
        std::fprintf(stderr, "usage: %s <driver> kept|ours\n", argv[0]);
        return 2;
    }
    const bool kept = std::strcmp(argv[2], "kept") == 0;
    std::optional<Ogl::ModulesLoadedMeanwhile> meanwhile;
    if (kept)
        meanwhile.emplace();
    void* driver = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (driver == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    using Table = void* (*)();
    const auto table = reinterpret_cast<Table>(dlsym(driver, "StandInDriverTable"));
    if (table == nullptr || table() == nullptr)
        return 2;
    if (meanwhile)
        meanwhile->KeepLoaded();
    dlclose(driver);
    const auto loaded = Ogl::ModulesLoadedMeanwhile::Loaded();
    const bool still = std::any_of(loaded.begin(), loaded.end(),
                                   [](const std::string& path) { return path.find("swrast_dri") != std::string::npos; });
    std::printf("loaded once closed: %s\n", still ? "yes" : "no");
    // A leak checker ends the process without flushing it.
    std::fflush(stdout);
    return 0;
}
