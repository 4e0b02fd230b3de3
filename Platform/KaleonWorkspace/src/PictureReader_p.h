#pragma once

#include "JpegDecoder_p.h"
#include "KaleonWorkspaceExport.h"

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

namespace Kaleon {

// The name suffixes of the formats the window reads and writes, lower-case.
const QStringList& PictureSuffixes();

// The format a name suffix (one of PictureSuffixes()) stands for, as a reader names what it finds.
QByteArray FormatOfSuffix(const QString& suffix);

// Whether the encoded bytes of a picture of size are kept in place of its pixels: an encoded
// picture is many times smaller than its pixels, but a file may hold more than its picture.
bool KeepsEncoded(qint64 bytes, const QSize& size);
// The size of the picture encoded holds, upright, from its header, where the bytes are kept in
// place of its pixels; else invalid.
QSize KeptPictureSize(const QByteArray& encoded);

// Why a picture cannot be decoded, in the interface language (Qt's own reasons are English): the
// JPEG decoder's refusal when it gives one, else Qt's reason.
QString ReadFailure(QImageReader::ImageReaderError error, const DecodeRefusal& refusal = {});
// Whether reason (ReadFailure's) is that memory lacked for the decode.
bool IsOutOfMemory(const QString& reason);

// Reads every picture of the window as it is meant to be seen, with QImageReader's calls:
// upright, the orientation a camera records in a JPEG applied (Qt 5 leaves it to the caller);
// its colours converted to sRGB, as the screen is taken to be, from the profile the file
// embeds. A JPEG is decoded by libjpeg under the reader's own watch (DecodeJpeg): one that stops
// before its end marker, whose picture data is damaged or that is too short for the size it
// declares is refused as damaged (InvalidDataError), as Qt refuses such a PNG (Qt's JPEG decoder
// fills in what is missing or wrong, grey or smeared, without a word), and before it costs a full
// decode; one too large, of more scans than an encoder writes or for which memory lacks is
// refused for that (refusal()). A PNG is decoded by libpng under the same watch (DecodePng), as
// Qt's reader gives it. Any picture whose decode would take more memory than the process may
// still have is refused before it is decoded, as OutOfMemory, and one whose memory others take
// while it is decoded or its colours converted stops, refused the same way.
class KALEON_WORKSPACE_EXPORT PictureReader
{
public:
    explicit PictureReader(QIODevice* device = nullptr);

    void setDevice(QIODevice* device) { m_reader.setDevice(device); }
    // The picture keeps the colour space its file gives it, to be written again with its profile.
    void setKeepsColourSpace(bool keeps) { m_keepsColourSpace = keeps; }
    // Once abandoned becomes true (from any thread), read() stops at its next piece of input and
    // returns a null image; error() is then of no meaning.
    void setAbandoned(const std::atomic<bool>* abandoned) { m_abandoned = abandoned; }

    bool canRead() const { return m_reader.canRead(); }
    QByteArray format() const { return m_reader.format(); }
    // The size as stored, from the header alone; invalid when unknown.
    QSize size() const { return m_reader.size(); }
    // The size of the picture once upright, from its header alone; invalid when unknown.
    QSize UprightSize() const;

    // The picture, or a null image when it cannot be decoded whole; error() then says why.
    QImage read();
    QImageReader::ImageReaderError error() const;
    // Why the last read of a JPEG gave no picture, or of any picture for want of memory; else None.
    const DecodeRefusal& refusal() const { return m_refusal; }
    // Whether the last picture read had its colours converted from its file's colour space.
    bool converted() const { return m_converted; }

private:
    QImageReader m_reader;
    bool m_keepsColourSpace = false;
    const std::atomic<bool>* m_abandoned = nullptr;
    // Why the last read failed, when it was not Qt's reader's own.
    std::optional<QImageReader::ImageReaderError> m_failure;
    DecodeRefusal m_refusal;
    bool m_converted = false;
};

// The most memory decoding encoded as PictureReader does takes, from its header alone: what its
// decode reserves, without a conversion of its colours through a copy. alpha (when given) tells
// whether the picture has an alpha channel.
quint64 DecodeCost(const QByteArray& encoded, bool* alpha = nullptr);

// The colours a decoded picture is given: converted for the screen, or as its file stores them.
enum class PictureColours { ForScreen, AsStored };

// The picture that encoded holds, read as PictureReader reads it; null, with the reason
// (translated) in error when it is given, when it cannot be decoded.
KALEON_WORKSPACE_EXPORT QImage DecodePicture(const QByteArray& encoded,
                                             PictureColours colours = PictureColours::ForScreen,
                                             QString* error = nullptr);

} // namespace Kaleon
