#pragma once

#include <QString>

#define PHOTO_UTIL_QT_EXPORT __attribute__((visibility("default")))

namespace PhotoUtil {

// Which image files the editor can open.
class PHOTO_UTIL_QT_EXPORT FormatHelperQt
{
public:
    // Whether file holds an image that can be read. With byContent the format is judged from the
    // file's first bytes only, so a name's suffix neither helps nor hurts; otherwise the suffix
    // may decide it. A missing or unreadable file is false.
    static bool CanOpenFile(const QString& file, bool byContent);
};

} // namespace PhotoUtil
