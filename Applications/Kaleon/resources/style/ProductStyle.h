#pragma once

namespace Kaleon {

// Registers the editor's product style sheets with Qt's resources. A static library's resources
// are not registered on their own; call this before the look-and-feel manager sets a theme.
// Calling it again does nothing more.
void LoadProductStyle();

} // namespace Kaleon
