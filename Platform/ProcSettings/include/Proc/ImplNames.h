#pragma once

#include "Proc/ProcSettingsExport.h"

#include <string>

namespace Proc {

// Names of the processing implementations that can run an effect.
struct PROC_SETTINGS_EXPORT ImplNames
{
    static const std::string DEFAULT;
    static const std::string FFMPEG;
    static const std::string MEDIA_FOUNDATION;
};

} // namespace Proc
