/*
 * Builds zip archives and byte patterns for the resource manager's tests. WriteZip writes entries
 * through QuaZip. ZipBytes and RepeatedChunkZip write into a temporary folder and read the
 * finished archive back as bytes; the folder is removed when they return. RepeatedChunkZip skips
 * QuaZip's compression: it deflates one chunk itself, repeats that raw stream and gives QuaZip the
 * precomputed size and CRC. Crc32Text, ModelBytes and SparseBytes make content and checksums for
 * the tests to compare against.
 */
#include "ZipFixtures.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QFile>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstdio>
#include <random>

namespace TestSupport {

bool WriteZip(const QString& path, const std::vector<ZipEntry>& entries)
{
    QuaZip zip(path);
    zip.setOsCode(3);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    // The first entry that fails ends the loop with false, and later entries are not written.
    for (const ZipEntry& entry : entries) {
        QuaZipNewInfo info(entry.name);
        // A symlink entry is flagged through the upper 16 bits of its external attributes, and its
        // content is written as the link target.
        if (entry.symlink)
            info.externalAttr = quint32(0120777) << 16;
        QuaZipFile file(&zip);
        // Stored entries pass method 0 and level 0, while deflated ones use zlib's default level.
        if (!file.open(QIODevice::WriteOnly, info, nullptr, 0, entry.deflated ? Z_DEFLATED : 0,
                       entry.deflated ? Z_DEFAULT_COMPRESSION : 0))
            return false;
        if (file.write(entry.content) != entry.content.size())
            return false;
        file.close();
        // The error is read after close, so a failure while finishing the entry is caught too.
        if (file.getZipError() != ZIP_OK)
            return false;
    }
    zip.close();
    return zip.getZipError() == ZIP_OK;
}

QByteArray ZipBytes(const std::vector<ZipEntry>& entries)
{
    QTemporaryDir folder;
    const QString path = folder.path() + "/archive.zip";
    // A failed write gives an empty array, the same as a failed read below.
    if (!WriteZip(path, entries))
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string Crc32Text(const QByteArray& bytes)
{
    const auto crc = crc32_z(0, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    char text[9];
    // %08lX pads to eight digits, so a CRC of 0x1F gives "0000001F"; the ninth char holds the
    // terminator.
    std::snprintf(text, sizeof text, "%08lX", static_cast<unsigned long>(crc));
    return text;
}

QByteArray ModelBytes(int size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(random() % 16 + 'a');
    return bytes;
}

QByteArray RepeatedChunkZip(const QByteArray& chunk, int count, int padding)
{
    z_stream deflater{};
    // Negative window bits make a raw deflate stream with no zlib header or trailer, which the
    // entry below stores as written.
    if (deflateInit2(&deflater, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // The 64 spare bytes beyond the bound leave room for the full-flush marker.
    QByteArray piece(static_cast<int>(deflateBound(&deflater, static_cast<uLong>(chunk.size()))) + 64, '\0');
    deflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData()));
    deflater.avail_in = static_cast<uInt>(chunk.size());
    deflater.next_out = reinterpret_cast<Bytef*>(piece.data());
    deflater.avail_out = static_cast<uInt>(piece.size());
    // A full flush forgets the history: each copy of the piece decodes on its own.
    const int flushed = deflate(&deflater, Z_FULL_FLUSH);
    piece.truncate(piece.size() - static_cast<int>(deflater.avail_out));
    deflateEnd(&deflater);
    // Both checks are needed, because deflate can return Z_OK with input still left when the
    // output fills up.
    if (flushed != Z_OK || deflater.avail_in != 0)
        return {};

    QByteArray stream;
    // The 2 counts the end block appended after the copies.
    stream.reserve(piece.size() * count + 2 + padding);
    for (int i = 0; i < count; ++i)
        stream += piece;
    stream += QByteArray("\x03\x00", 2); // an empty last block with fixed codes
    stream += QByteArray(padding, '\xA5');
    const uLong chunkCrc = crc32_z(0, reinterpret_cast<const Bytef*>(chunk.constData()), static_cast<size_t>(chunk.size()));
    uLong crc = 0;
    // The checksum is extended one chunk at a time, so count 3 gives the CRC of chunk+chunk+chunk
    // without building it; count 0 leaves 0, the CRC of empty data.
    for (int i = 0; i < count; ++i)
        crc = crc32_combine(crc, chunkCrc, static_cast<z_off_t>(chunk.size()));

    QTemporaryDir folder;
    const QString path = folder.path() + "/archive.zip";
    {
        QuaZip zip(path);
        zip.setOsCode(3);
        if (!zip.open(QuaZip::mdCreate))
            return {};
        QuaZipNewInfo info("model.dat");
        // Written raw, the entry's inflated size cannot be measured, so it is declared here; the
        // product is taken in ulong so that it does not overflow int.
        info.uncompressedSize = static_cast<ulong>(chunk.size()) * static_cast<ulong>(count);
        QuaZipFile file(&zip);
        // Opened raw, the stream is stored as the entry's compressed data with the CRC passed
        // here.
        if (!file.open(QIODevice::WriteOnly, info, nullptr, static_cast<quint32>(crc), Z_DEFLATED, 9, true)
            || file.write(stream) != stream.size())
            return {};
        file.close();
        zip.close();
        // Both errors are checked after both closes, so the archive is finished before QuaZip
        // leaves scope.
        if (file.getZipError() != ZIP_OK || zip.getZipError() != ZIP_OK)
            return {};
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray SparseBytes(int size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, '\0');
    // A value lands at 0, 128, 256 and so on; a size of 300 gives three such places, and each
    // random byte may itself be zero.
    for (int i = 0; i < size; i += 128)
        bytes[i] = static_cast<char>(random());
    return bytes;
}

} // namespace TestSupport
