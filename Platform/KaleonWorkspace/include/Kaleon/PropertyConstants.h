#pragma once

namespace Kaleon::PropertyConstants {
// Integer property of an action that other modules add to a menu: higher stands higher.
constexpr const char* DYNAMIC_MENU_ACTION_PRIORITY = "dynamicMenuActionPriority";
} // namespace Kaleon::PropertyConstants
