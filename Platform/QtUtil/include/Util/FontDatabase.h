#pragma once

#include "QtUtilExport.h"

#include <QString>

namespace Util {

// The Qt utility library's font registration.
class QT_UTIL_EXPORT FontDatabase
{
public:
    // Adds the font file (a file or Qt resource path) to the application's fonts; returns its
    // id, or -1 when the file is missing or not a font. Needs the GUI application object.
    static int addApplicationFont(const QString& path);
};

} // namespace Util
