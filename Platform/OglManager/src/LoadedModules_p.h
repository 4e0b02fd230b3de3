#pragma once

#include <string>
#include <vector>

namespace Ogl {

// The shared objects that came into the process since this object was made. An OpenGL driver
// that the system's GLX library loads for a display is unloaded again when the display closes;
// kept, the driver's own data stays mapped, so what it sets up once (and points to from that
// data) neither leaks nor is set up a second time when a driver is loaded again.
class ModulesLoadedMeanwhile
{
public:
    ModulesLoadedMeanwhile();

    // Keeps every object loaded since the construction in the process until it ends, whoever
    // later closes it. Returns their paths.
    std::vector<std::string> KeepLoaded() const;

    // The paths of the objects in the process now, sorted.
    static std::vector<std::string> Loaded();

private:
    std::vector<std::string> m_before;
};

} // namespace Ogl
