#pragma once

#include "OsServicesExport.h"

#include <QStringList>

namespace Util {

// Where the system records the web browsers of this machine.
class OS_SERVICES_EXPORT IBrowserRegistry
{
public:
    // The user's own records come before the machine's.
    enum class Root { CurrentUser, LocalMachine };

    virtual ~IBrowserRegistry();
    // The names of the shell's record of programs the user has started; each begins with an
    // executable's full path.
    virtual QStringList MuiCacheKeys() const = 0;
    // The commands that start the browsers registered under root, one per browser.
    virtual QStringList StartMenuCommands(Root root) const = 0;
};

// The registry of this system. On Linux the shell keeps no record of started programs; the
// user's browsers are those of $BROWSER and the desktop's default (xdg-settings), the
// machine's the known browser executables on PATH. Commands are executable paths only: they
// are never run through a shell.
class OS_SERVICES_EXPORT SystemBrowserRegistry : public IBrowserRegistry
{
public:
    ~SystemBrowserRegistry() override;
    QStringList MuiCacheKeys() const override;
    QStringList StartMenuCommands(Root root) const override;
};

} // namespace Util
