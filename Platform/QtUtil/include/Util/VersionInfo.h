#pragma once

#include "QtUtilExport.h"

#include "Core/Version.h"

#include <QString>

#include <string>

namespace Util {

// The version as the user sees it: "major.minor.patch".
QT_UTIL_EXPORT QString GenerateApplicationVisibleVersion(const Core::Version& version);

// One line describing the machine: operating system, processor model and memory.
QT_UTIL_EXPORT std::string GetHardwareInfo();

} // namespace Util
