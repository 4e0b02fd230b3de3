#include "Kaleon/HotkeyManager.h"

#include "App/ActionParser.h"

namespace Kaleon {

HotkeyManager& HotkeyManager::get()
{
    static HotkeyManager manager;
    return manager;
}

void HotkeyManager::addHandler(App::AbstractHandler* handler)
{
    if (handler == nullptr || handlers().contains(handler))
        return;
    m_handlers.append(handler);
}

QList<App::AbstractHandler*> HotkeyManager::handlers() const
{
    QList<App::AbstractHandler*> living;
    for (const QPointer<App::AbstractHandler>& handler : m_handlers) {
        if (handler)
            living.append(handler.data());
    }
    return living;
}

} // namespace Kaleon
