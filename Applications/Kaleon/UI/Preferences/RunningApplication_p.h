#pragma once

#include "App/IProductSettingsManager.h"
#include "Application.h"

#include <QCoreApplication>

namespace Kaleon {

// The editor runs these pages only inside its own App::Application, which lives for the whole
// run and holds the managers before any window is built.
inline App::Application& RunningApplication() { return *static_cast<App::Application*>(QCoreApplication::instance()); }

inline App::IProductSettingsManager& ProductSettings() { return *RunningApplication().GetProductSettingsManager(); }

} // namespace Kaleon
