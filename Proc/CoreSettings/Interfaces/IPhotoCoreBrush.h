#pragma once

#include "CoreSettingsGlobal.h"
#include "Proc/Color.h"

#include <map>

namespace PhotoCore {

// The engine's brush. This library defines only its palette.
class CORE_SETTINGS_EXPORT IPhotoCoreBrush
{
public:
    // The display colour of each brush index: six fixed entries (88 to 92 and 255), built
    // while the library loads. Always the same object; never changed.
    static const std::map<unsigned char, Proc::Color>& GetPalette();

    IPhotoCoreBrush() = delete;
};

} // namespace PhotoCore
