#pragma once

#include "QtUtilExport.h"

#include <QString>

#include <optional>

class QByteArray;
class QFile;

namespace Util {

// A file name as the file system has it (bytes) need not be valid text in the locale's encoding;
// made a QString, such a name is another name.

// The name as text, when the encoding turns that text back into the same bytes; empty otherwise.
QT_UTIL_EXPORT std::optional<QString> NativeNameAsText(const QByteArray& native);

// Opens the file of that name for reading, by its bytes; false (the file left closed) when it
// cannot be opened.
QT_UTIL_EXPORT bool OpenForReading(QFile& file, const QByteArray& native);

} // namespace Util
