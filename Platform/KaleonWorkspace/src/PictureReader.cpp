#include "PictureReader_p.h"

#include "Kaleon/WorkspaceWindow.h"
#include "PictureFile_p.h"
#include "Util/NativeFileName.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cstring>

namespace Kaleon {

namespace {

// Whether the JPEG in data runs on to its end marker with every segment on the way whole. The
// marker cannot occur earlier: segments are skipped by their length, and in the compressed data
// a 0xFF byte is always followed by a zero byte, a restart marker or a marker that ends it.
bool JpegReachesItsEnd(const uchar* data, qint64 size)
{
    if (size < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    qint64 at = 2;
    while (at < size) {
        // Compressed data, and bytes the decoder skips between segments, up to the next 0xFF.
        const void* next = std::memchr(data + at, 0xFF, size_t(size - at));
        if (next == nullptr)
            return false;
        at = static_cast<const uchar*>(next) - data + 1;
        while (at < size && data[at] == 0xFF)
            ++at;
        if (at >= size)
            return false;
        const uchar marker = data[at++];
        if (marker == 0xD9)
            return true;
        // A zero byte that keeps a 0xFF of the data, a restart marker, or a marker of no length.
        if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01)
            continue;
        if (at + 2 > size)
            return false;
        const int length = data[at] << 8 | data[at + 1];
        if (length < 2)
            return false;
        at += length;
    }
    return false;
}

// Whether the JPEG that device holds, from its start, is whole.
bool JpegIsWhole(QIODevice* device)
{
    if (auto* buffer = qobject_cast<QBuffer*>(device)) {
        const QByteArray& bytes = buffer->data();
        return JpegReachesItsEnd(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    }
    if (auto* file = qobject_cast<QFileDevice*>(device)) {
        if (uchar* mapped = file->map(0, file->size())) {
            const bool whole = JpegReachesItsEnd(mapped, file->size());
            file->unmap(mapped);
            return whole;
        }
    }
    if (device == nullptr || device->isSequential() || !device->seek(0))
        return false;
    const QByteArray bytes = device->readAll();
    return JpegReachesItsEnd(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

// The picture's colours as sRGB shows them, when the picture says which colour space it is in.
void ConvertToSRgb(QImage& image)
{
    const QColorSpace space = image.colorSpace();
    if (!space.isValid() || space == QColorSpace(QColorSpace::SRgb))
        return;
    // Qt would bring a picture with a palette back to one after converting it, dithered.
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
        image.format() == QImage::Format_MonoLSB)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
}

} // namespace

const QStringList& PictureSuffixes()
{
    static const QStringList suffixes{QStringLiteral("png"), QStringLiteral("jpeg"), QStringLiteral("jpg")};
    return suffixes;
}

QByteArray FormatOfSuffix(const QString& suffix)
{
    return suffix == QLatin1String("jpg") ? QByteArrayLiteral("jpeg") : suffix.toLatin1();
}

bool KeepsEncoded(qint64 bytes, const QSize& size)
{
    return bytes <= qint64(size.width()) * size.height() * 4;
}

QString ReadFailure(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::FileNotFoundError:
        return WorkspaceWindow::tr("the file does not exist.");
    case QImageReader::DeviceError:
        return WorkspaceWindow::tr("the file cannot be read.");
    case QImageReader::UnsupportedFormatError:
        return WorkspaceWindow::tr("it is not a PNG or JPEG picture that can be read.");
    case QImageReader::InvalidDataError:
        return WorkspaceWindow::tr("the picture in it is damaged or incomplete.");
    case QImageReader::UnknownError:
        break;
    }
    return WorkspaceWindow::tr("the picture in it cannot be read.");
}

PictureReader::PictureReader(QIODevice* device) : m_reader(device)
{
    m_reader.setAutoTransform(true);
}

QSize PictureReader::UprightSize() const
{
    QSize upright = m_reader.size();
    if (m_reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        upright.transpose();
    return upright;
}

QImage PictureReader::read()
{
    m_damaged = false;
    const bool jpeg = m_reader.format().toLower() == "jpeg";
    QImage image = m_reader.read();
    if (image.isNull())
        return image;
    if (jpeg && !JpegIsWhole(m_reader.device())) {
        m_damaged = true;
        return {};
    }
    if (!m_keepsColourSpace)
        ConvertToSRgb(image);
    return image;
}

QImageReader::ImageReaderError PictureReader::error() const
{
    return m_damaged ? QImageReader::InvalidDataError : m_reader.error();
}

QImage DecodePicture(const QByteArray& encoded, PictureColours colours, QString* error)
{
    QBuffer buffer;
    buffer.setData(encoded);
    PictureReader reader(&buffer);
    reader.setKeepsColourSpace(colours == PictureColours::AsStored);
    QImage image = reader.read();
    if (image.isNull() && error != nullptr)
        *error = ReadFailure(reader.error());
    return image;
}

PictureFile ReadPictureFile(const QByteArray& path, const std::atomic<bool>* abandoned)
{
    if (abandoned != nullptr && abandoned->load())
        return {};
    const QString name = QFileInfo(QFile::decodeName(path)).fileName();
    struct stat status{};
    if (::stat(path.constData(), &status) != 0) {
        // U+FFFD is what decoding leaves of bytes it cannot read: the name came here as text
        // that could not hold it.
        if (path.contains("\xEF\xBF\xBD"))
            return {{}, {}, WorkspaceWindow::tr("\"%1\" cannot be opened: its name holds bytes that cannot be "
                                                "represented as text in this system's encoding.").arg(name)};
        return {{}, {}, WorkspaceWindow::tr("\"%1\" cannot be opened: the file does not exist.").arg(name)};
    }
    // Why a picture is refused, from its header alone; empty when it may be decoded. The size
    // comes first: a picture too large for memory is refused before decoding.
    const auto refusal = [&name](const PictureReader& header) -> QString {
        if (!header.canRead() || !PictureSuffixes().contains(QString::fromLatin1(header.format()).toLower()))
            return WorkspaceWindow::tr("\"%1\" cannot be opened: it is not a PNG or JPEG picture that can be read.")
                .arg(name);
        const QSize size = header.UprightSize();
        if (!size.isValid())
            return WorkspaceWindow::tr("\"%1\" cannot be opened: its size cannot be read.").arg(name);
        if (qint64(size.width()) * size.height() > WorkspaceWindow::MAX_PIXELS)
            return WorkspaceWindow::tr("\"%1\" cannot be opened: at %2 × %3 pixels it is too large.")
                .arg(name)
                .arg(size.width())
                .arg(size.height());
        return {};
    };
    // Opened by its bytes: made a QString, a name that is not valid text in the locale's encoding
    // is another name. One that cannot be opened leaves the file closed, and the reader refuses it.
    QFile file;
    Util::OpenForReading(file, path);
    PictureReader fromFile(&file);
    if (QString refused = refusal(fromFile); !refused.isEmpty())
        return {{}, {}, std::move(refused)};
    // The bytes are kept when they are smaller than the pixels, and the picture is decoded from
    // them, so that it is the same picture whatever becomes of the file. Their header is checked
    // again, as the file may have changed since.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    PictureReader fromBytes;
    PictureReader* reader = &fromFile;
    if (KeepsEncoded(file.size(), fromFile.size()) && file.seek(0)) {
        encoded = file.readAll();
        file.close();
        buffer.open(QIODevice::ReadOnly);
        fromBytes.setDevice(&buffer);
        if (QString refused = refusal(fromBytes); !refused.isEmpty())
            return {{}, {}, std::move(refused)};
        reader = &fromBytes;
    }
    PictureFile picture;
    picture.format = reader->format().toLower();
    picture.image = reader->read();
    if (picture.image.isNull()) {
        picture.error = WorkspaceWindow::tr("\"%1\" cannot be opened: %2").arg(name, ReadFailure(reader->error()));
        return picture;
    }
    if (reader == &fromBytes) {
        buffer.close();
        picture.encoded = std::move(encoded);
    }
    return picture;
}

} // namespace Kaleon
