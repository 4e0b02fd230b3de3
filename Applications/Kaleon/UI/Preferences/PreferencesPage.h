#pragma once

namespace Kaleon {

// Pages of the preferences dialog, by the ids the rest of the editor asks for them with.
enum class PreferencesPage : int { General = 0, Files = 2 };

} // namespace Kaleon
