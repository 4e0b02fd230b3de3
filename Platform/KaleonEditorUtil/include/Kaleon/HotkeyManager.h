#pragma once

#include "KaleonEditorUtilExport.h"

#include <QList>
#include <QPointer>

namespace App {
class AbstractHandler;
}

namespace Kaleon {

// The process's list of the handlers that set hot keys, so that changed hot keys reach them
// all. GUI thread.
class KALEON_EDITOR_UTIL_EXPORT HotkeyManager
{
public:
    static HotkeyManager& get();

    // Null and a handler already listed are ignored; a destroyed one leaves the list.
    void addHandler(App::AbstractHandler* handler);
    QList<App::AbstractHandler*> handlers() const;

private:
    HotkeyManager() = default;

    QList<QPointer<App::AbstractHandler>> m_handlers;
};

} // namespace Kaleon
