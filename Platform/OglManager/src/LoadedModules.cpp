#include "LoadedModules_p.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <iterator>

namespace Ogl {

ModulesLoadedMeanwhile::ModulesLoadedMeanwhile() : m_before(Loaded()) {}

std::vector<std::string> ModulesLoadedMeanwhile::KeepLoaded() const
{
    const std::vector<std::string> now = Loaded();
    std::vector<std::string> added;
    std::set_difference(now.begin(), now.end(), m_before.begin(), m_before.end(), std::back_inserter(added));
    std::vector<std::string> kept;
    for (const std::string& path : added) {
        // Opening an object that is already there with RTLD_NODELETE marks it never to be unloaded;
        // the reference this takes is given back at once.
        if (void* handle = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) {
            dlclose(handle);
            kept.push_back(path);
        }
    }
    return kept;
}

std::vector<std::string> ModulesLoadedMeanwhile::Loaded()
{
    std::vector<std::string> paths;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            // The program itself has no name.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(data)->emplace_back(info->dlpi_name);
            return 0;
        },
        &paths);
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

} // namespace Ogl
