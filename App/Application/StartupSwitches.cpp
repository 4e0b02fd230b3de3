#include "StartupSwitches.h"

#include <QCoreApplication>
#include <QtGlobal>

namespace App {

namespace {

// The shell-scaling library exists only on Windows, which this build does not target; looking
// for it by bare name elsewhere would only let a stray library of that name be loaded.
bool DeclareProcessDpiUnaware() { return false; }

} // namespace

void HighDpiFix()
{
    if (qgetenv("TARSEL_DPI_POLICY") == "NOSCALE")
        return;
    if (!DeclareProcessDpiUnaware())
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
}

void UseDesktopOpenGL() { QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL, true); }

} // namespace App
