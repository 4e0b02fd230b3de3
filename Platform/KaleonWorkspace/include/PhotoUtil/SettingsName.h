#pragma once

#include "KaleonWorkspaceExport.h"

#include <string>

namespace PhotoUtil::Settings {

// A settings key from up to three parts: the non-empty ones joined by "/".
KALEON_WORKSPACE_EXPORT std::string Name(const std::string& group, const std::string& key, const std::string& suffix);

} // namespace PhotoUtil::Settings
