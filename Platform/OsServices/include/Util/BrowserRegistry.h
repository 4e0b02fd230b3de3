#pragma once

#include "OsServicesExport.h"

#include <QStringList>

#include <functional>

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

// The program the desktop's default web browser starts, as xdg-settings names it; empty when
// there is none. Waits for xdg-settings (3 s at most, and as long again to end it): not for the
// GUI thread.
OS_SERVICES_EXPORT QString DesktopDefaultBrowser();

// The registry of this system. On Linux the shell keeps no record of started programs; the
// user's browsers are those of $BROWSER and the desktop's default, the machine's the known
// browser executables on PATH. Commands are executable paths only: they are never run through
// a shell.
class OS_SERVICES_EXPORT SystemBrowserRegistry : public IBrowserRegistry
{
public:
    // desktopDefault names the desktop's default browser at each read of the user's browsers.
    explicit SystemBrowserRegistry(std::function<QString()> desktopDefault = DesktopDefaultBrowser);
    ~SystemBrowserRegistry() override;
    QStringList MuiCacheKeys() const override;
    QStringList StartMenuCommands(Root root) const override;

private:
    std::function<QString()> m_desktopDefault;
};

} // namespace Util
