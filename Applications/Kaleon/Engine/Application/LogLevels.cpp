/*
 * Chooses the logging verbosity and buffering from the extended-log state or from the environment.
 */
#include "LogLevels.h"

#include "App/Logging.h"
#include "GeneralSettingsWidget.h"

namespace Kaleon {

namespace {
constexpr int kExtendedLogLevel = 4001;
}

void ApplyLogLevels() { ApplyLogLevels(IsExtendedLogActive()); }

void ApplyLogLevels(bool extendedLogActive)
{
    if (extendedLogActive) {
        Logging::SetLogLevel(kExtendedLogLevel);
        // Level -1 means no level is buffered, so each line is written at once.
        Logging::SetLogBufLevel(-1);
        return;
    }
    // When the environment does not give a usable value, the level falls back to 0.
    if (!Logging::ResetLogLevelToEnvironment())
        Logging::SetLogLevel(0);
    if (!Logging::ResetLogBufLevelToEnvironment())
        Logging::SetLogBufLevel(0);
}

} // namespace Kaleon
