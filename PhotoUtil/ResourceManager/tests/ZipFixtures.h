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
// An archive of one deflated entry, the chunk repeated count times (below 4 GiB in all). The chunk
// is compressed once and its compressed form repeated, so that a huge entry is cheap to build;
// padding bytes follow the deflate stream inside the entry's compressed size, which lowers its
// declared ratio without changing what it inflates to.
QByteArray RepeatedChunkZip(const QByteArray& chunk, int count, int padding = 0);
// Zeros with a pseudo-random byte every 128th place: deflate makes about 51:1 of it, the ratio of
// a model whose weights are nearly all zero.
QByteArray SparseBytes(int size, unsigned seed);

} // namespace TestSupport
