#pragma once

#include <QStringList>

namespace Kaleon {

// Whether the command line (program name first) asks for Qt's own file dialogs with
// "use-qt-file-dialogs", whatever its value: after "=", as the next word, or none at the end.
// Other options, known or not, do not matter.
bool UsesQtFileDialogs(const QStringList& arguments);

} // namespace Kaleon
