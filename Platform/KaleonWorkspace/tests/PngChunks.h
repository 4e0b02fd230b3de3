#pragma once

// The chunks of a PNG, read and written again by byte, for files no encoder writes.

#include <QByteArray>

#include <gtest/gtest.h>

#include <zlib.h>

namespace TestSupport {

// The big-endian number at at in png.
inline int BigEndianAt(const QByteArray& png, int at)
{
    return int(quint32(uchar(png[at])) << 24 | quint32(uchar(png[at + 1])) << 16 | quint32(uchar(png[at + 2])) << 8 |
               uchar(png[at + 3]));
}

// Where the data of the chunk of type (its first) starts in png, after its length and type; -1
// when it has none.
inline int DataOf(const QByteArray& png, const char* type)
{
    for (int at = 8; at + 8 <= png.size(); at += 12 + BigEndianAt(png, at)) {
        if (png.mid(at + 4, 4) == type)
            return at + 8;
    }
    return -1;
}

inline QByteArray BigEndian(quint32 value)
{
    const char bytes[] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return QByteArray(bytes, 4);
}

// png with the data of its first chunk of type replaced, its checksum made anew.
inline QByteArray WithChunkData(QByteArray png, const char* type, const QByteArray& data)
{
    const int at = DataOf(png, type);
    EXPECT_GE(at, 0) << type;
    const int length = BigEndianAt(png, at - 8);
    const QByteArray typed = QByteArray(type) + data;
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    return png.replace(at - 8, 12 + length, BigEndian(quint32(data.size())) + typed + BigEndian(crc));
}

// png with a chunk of type holding data put right after its first chunk of after.
inline QByteArray WithChunkAfter(QByteArray png, const char* after, const char* type, const QByteArray& data)
{
    const int at = DataOf(png, after);
    EXPECT_GE(at, 0) << after;
    const QByteArray typed = QByteArray(type) + data;
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size())));
    return png.insert(at + BigEndianAt(png, at - 8) + 4, BigEndian(quint32(data.size())) + typed + BigEndian(crc));
}

} // namespace TestSupport
