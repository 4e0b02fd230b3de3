#pragma once

#include "ApplicationExport.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace App {

// How a restart launches the program: true when the detached process started. The default is
// QProcess::startDetached; tests put a recorder in its place so nothing is launched.
using DetachedLauncher = std::function<bool(const QString& program, const QStringList& arguments)>;

// Installs launcher (an empty one restores the default); returns the one it replaces. GUI
// thread only, like the restart that uses it.
APPLICATION_EXPORT DetachedLauncher SetDetachedLauncher(DetachedLauncher launcher);

} // namespace App
