#pragma once

#include "QtUtilExport.h"

#include <QString>

#include <chrono>
#include <optional>

class QByteArray;
class QFile;

namespace Util {

// A file name as the file system has it (bytes) need not be valid text in the locale's encoding;
// made a QString, such a name is another name.

// The name as text, when the encoding turns that text back into the same bytes; empty otherwise.
QT_UTIL_EXPORT std::optional<QString> NativeNameAsText(const QByteArray& native);

// What OpenRegularFile found at a name.
enum class OpenOutcome { Opened, NotRegular, Failed };

// Opens the regular file of that name for reading, by its bytes. Anything else (a folder, a FIFO,
// a device) is refused without waiting on it: the open of a FIFO waits for a writer, a device's
// may never end. A lease another program holds on the file (a file server's, a sync client's) is
// waited for until leaseDeadline: its holder is told at the first try to let go, and past the
// deadline the open fails with EWOULDBLOCK (the system's lease-break time, 45 s by default, is
// the most a plain open waits). Unless Opened, the file is left closed; after Failed, errno says
// why.
QT_UTIL_EXPORT OpenOutcome OpenRegularFile(
    QFile& file, const QByteArray& native,
    std::chrono::steady_clock::time_point leaseDeadline = std::chrono::steady_clock::time_point::max());

// Whether OpenRegularFile opened the file.
QT_UTIL_EXPORT bool OpenForReading(QFile& file, const QByteArray& native);

} // namespace Util
