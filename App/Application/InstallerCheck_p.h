#pragma once

#include <string>

namespace App {

// Why the last Application::CheckRunnedInstaller could not tell whether the installer runs;
// empty when it could. The start banner repeats it, once the log has its file.
std::string InstallerCheckProblem();

} // namespace App
