#pragma once

#include "TestSupport/TemporaryHome.h"

namespace ShellTestSupport {

// A home folder of its own for an editor run.
using TemporaryProfile = TestSupport::TemporaryHome;

} // namespace ShellTestSupport
