/*
 * Gives workspace users a weak link to their controller, so a user never keeps the controller
 * alive.
 */
#include "Kaleon/IWorkspaceUser.h"

#include "Tarsel/Exception.h"

#include <boost/throw_exception.hpp>

#include <stdexcept>

namespace Kaleon {

IWorkspaceUser::~IWorkspaceUser() = default;

void IWorkspaceUser::SetWorkspaceController(const std::weak_ptr<IWorkspaceController>& controller)
{
    m_controller = controller;
}

std::shared_ptr<IWorkspaceController> IWorkspaceUser::GetWorkspaceController(bool required) const
{
    std::shared_ptr<IWorkspaceController> controller = m_controller.lock();
    // With required set, a missing or expired controller throws logic_error carrying the call
    // stack; otherwise null is returned.
    if (!controller && required)
        boost::throw_exception(std::logic_error("The WorkspaceController is not defined.\n" + Tarsel::GetCallStack()),
                               BOOST_CURRENT_LOCATION);
    return controller;
}

} // namespace Kaleon
