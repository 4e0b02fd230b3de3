#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>
#include <QStringList>

namespace Kaleon {

// The name suffixes of the formats the window reads and writes, lower-case.
const QStringList& PictureSuffixes();

// The format a name suffix (one of PictureSuffixes()) stands for, as a reader names what it finds.
QByteArray FormatOfSuffix(const QString& suffix);

// Whether the encoded bytes of a picture of size are kept in place of its pixels: an encoded
// picture is many times smaller than its pixels, but a file may hold more than its picture.
bool KeepsEncoded(qint64 bytes, const QSize& size);

// Why a picture cannot be decoded, in the interface language (Qt's own reasons are English).
QString ReadFailure(QImageReader::ImageReaderError error);

// Reads every picture of the window as it is meant to be seen, with QImageReader's calls:
// upright, the orientation a camera records in a JPEG applied (Qt 5 leaves it to the caller);
// its colours converted to sRGB, as the screen is taken to be, from the profile the file
// embeds. A JPEG that stops before its end marker is refused as damaged (InvalidDataError), as
// Qt refuses such a PNG: Qt's decoder fills in the missing part, grey or blurred, without a word.
class PictureReader
{
public:
    explicit PictureReader(QIODevice* device = nullptr);

    void setDevice(QIODevice* device) { m_reader.setDevice(device); }
    // The picture keeps the colour space its file gives it, to be written again with its profile.
    void setKeepsColourSpace(bool keeps) { m_keepsColourSpace = keeps; }

    bool canRead() const { return m_reader.canRead(); }
    QByteArray format() const { return m_reader.format(); }
    // The size as stored, from the header alone; invalid when unknown.
    QSize size() const { return m_reader.size(); }
    // The size of the picture once upright, from its header alone; invalid when unknown.
    QSize UprightSize() const;

    // The picture, or a null image when it cannot be decoded whole; error() then says why.
    QImage read();
    QImageReader::ImageReaderError error() const;

private:
    QImageReader m_reader;
    bool m_keepsColourSpace = false;
    bool m_damaged = false;
};

// The colours a decoded picture is given: converted for the screen, or as its file stores them.
enum class PictureColours { ForScreen, AsStored };

// The picture that encoded holds, read as PictureReader reads it; null, with the reason
// (translated) in error when it is given, when it cannot be decoded.
QImage DecodePicture(const QByteArray& encoded, PictureColours colours = PictureColours::ForScreen,
                     QString* error = nullptr);

} // namespace Kaleon
