/*
 * Lets QImageReader decide whether the file can be read.
 */
#include "PhotoUtil/FormatHelperQt.h"

#include <QImageReader>

namespace PhotoUtil {

bool FormatHelperQt::CanOpenFile(const QString& file, bool byContent)
{
    QImageReader reader(file);
    // Must be set before canRead, which is what inspects the file.
    reader.setDecideFormatFromContent(byContent);
    return reader.canRead();
}

} // namespace PhotoUtil
