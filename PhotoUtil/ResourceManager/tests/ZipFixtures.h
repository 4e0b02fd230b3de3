#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <vector>

namespace TestSupport {

struct ZipEntry
{
    QString name;
    QByteArray content;
    bool deflated = true;
    bool symlink = false; // the content is then the link's target
};

// Writes an archive of the entries, in order, with QuaZip; false when it cannot.
bool WriteZip(const QString& path, const std::vector<ZipEntry>& entries);
QByteArray ZipBytes(const std::vector<ZipEntry>& entries);
// zlib's CRC-32 as eight upper-case hexadecimal digits.
std::string Crc32Text(const QByteArray& bytes);
// Bytes that compress, but not to nothing.
QByteArray ModelBytes(int size, unsigned seed);

} // namespace TestSupport
