#pragma once

#include "CoreSettingsGlobal.h"

namespace PhotoCore {

// The mask contours of a cut, implemented by the engine. This library only holds and
// shares them; it calls none of their operations.
class CORE_SETTINGS_EXPORT IMaskContours
{
public:
    virtual ~IMaskContours() = 0;

protected:
    IMaskContours() = default;
    IMaskContours(const IMaskContours&) = default;
    IMaskContours& operator=(const IMaskContours&) = default;
};

} // namespace PhotoCore
