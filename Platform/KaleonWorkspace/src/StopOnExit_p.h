#pragma once

#include "Util/StopOnExit.h"

namespace Kaleon {

// The process's one stop of its threads on exit() (Util::StopOnExit), under the name the
// workspace's workers know: the open and read-ahead workers and the averaging are stopped by the
// same end as the splash, the OpenGL probe and the download engine.
class StopOnExit final : public Util::StopOnExit
{
public:
    using Util::StopOnExit::StopOnExit;
};

} // namespace Kaleon
