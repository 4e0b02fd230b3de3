#include "Util/FontDatabase.h"

#include <QFontDatabase>

namespace Util {

int FontDatabase::addApplicationFont(const QString& path)
{
    // Qt warns about an empty name; there is nothing to add then.
    return path.isEmpty() ? -1 : QFontDatabase::addApplicationFont(path);
}

} // namespace Util
