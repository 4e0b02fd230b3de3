#include "Util/NativeFileName.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace Util {

std::optional<QString> NativeNameAsText(const QByteArray& native)
{
    QString name = QFile::decodeName(native);
    if (QFile::encodeName(name) != native)
        return std::nullopt;
    return name;
}

bool OpenForReading(QFile& file, const QByteArray& native)
{
    const int descriptor = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    if (file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(descriptor);
    return false;
}

} // namespace Util
