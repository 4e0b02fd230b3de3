#include "PictureReader_p.h"

#include "JpegDecoder_p.h"
#include "Kaleon/WorkspaceWindow.h"
#include "PictureFile_p.h"
#include "PictureMemory_p.h"
#include "PngDecoder_p.h"
#include "Util/NativeFileName.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>

namespace Kaleon {

namespace {

// The bytes that device holds, read at the offsets the decoder asks for. A file is read, never
// mapped: another program may truncate it while it is read, and a mapped page past its new end
// would end this one.
class DeviceBytes final : public JpegBytes
{
public:
    explicit DeviceBytes(QIODevice* device) : m_device(device)
    {
        if (auto* buffer = qobject_cast<QBuffer*>(device))
            m_buffer = &buffer->data();
        else if (auto* file = qobject_cast<QFileDevice*>(device))
            m_handle = file->handle();
    }

    size_t Read(quint64 offset, uchar* to, size_t size) override
    {
        if (m_buffer != nullptr) {
            if (offset >= quint64(m_buffer->size()))
                return 0;
            const size_t read = std::min(size, size_t(quint64(m_buffer->size()) - offset));
            std::memcpy(to, m_buffer->constData() + offset, read);
            return read;
        }
        if (m_handle >= 0) {
            size_t read = 0;
            while (read < size) {
                const ssize_t got = ::pread(m_handle, to + read, size - read, off_t(offset + read));
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0)
                    break;
                read += size_t(got);
            }
            return read;
        }
        if (m_device == nullptr || m_device->isSequential() || !m_device->seek(qint64(offset)))
            return 0;
        const qint64 read = m_device->read(reinterpret_cast<char*>(to), qint64(size));
        return read > 0 ? size_t(read) : 0;
    }

private:
    QIODevice* m_device;
    const QByteArray* m_buffer = nullptr;
    int m_handle = -1;
};

bool HasPalette(const QImage& image)
{
    return image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
           image.format() == QImage::Format_MonoLSB;
}

// Whether Qt converts image to another colour space in its own pixels, when they are its only
// copy: it converts others through a 32-bit copy, and back.
bool ConvertsInPlace(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return true;
    default:
        return false;
    }
}

// The rows Qt converts to another colour space at once where it converts through a copy: the
// copy of a band, in 32 or 64 bits, is about FILL_STEP.
int ConversionRows(const QImage& image)
{
    const QImage::Format wide = image.depth() > 32 ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
    return int(std::max<quint64>(1, FILL_STEP / std::max<quint64>(1, PictureBytes(QSize(image.width(), 1), wide))));
}

// The picture's colours as sRGB shows them, when the picture says which colour space it is in;
// converted tells whether they were. Qt converts the pixels of 32- and 64-bit RGB in place; others
// it converts through a copy in 32 or 64 bits, which is made here a band at a time, so that the
// copies take a band's memory: in the picture's own pixels, but for a palette, which Qt would bring
// back to one dithered, and which goes into a 32-bit picture of its own, its share taken first and
// filled under watch. False, the picture as it was, when the memory for that cannot be had, or the
// process may no longer have it as it is filled.
bool ConvertToSRgb(QImage& image, bool& converted)
{
    converted = false;
    const QColorSpace space = image.colorSpace();
    if (!space.isValid() || space == QColorSpace(QColorSpace::SRgb))
        return true;
    // A second copy of the pixels would have Qt convert into a copy of its own.
    QImage pixels = std::move(image);
    image = QImage();
    const QColorSpace sRgb(QColorSpace::SRgb);
    if (ConvertsInPlace(pixels)) {
        pixels.convertToColorSpace(sRgb);
        image = std::move(pixels);
        converted = true;
        return true;
    }
    const bool palette = HasPalette(pixels);
    const int rows = ConversionRows(pixels);
    // Qt's copy of a band in 32 or 64 bits and the band converted back; a palette goes into
    // 32-bit rows of its own, which Qt converts in place.
    const QSize band(pixels.width(), std::min(rows, pixels.height()));
    const QImage::Format flat = pixels.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    Util::MemoryReservation memory = Util::MemoryBudget::Reserve(
        palette ? PictureBytes(pixels.size(), flat)
                : PictureBytes(band, pixels.depth() > 32 ? QImage::Format_RGBA64 : QImage::Format_ARGB32)
                      + PictureBytes(band, pixels.format()));
    QImage own = palette && memory ? QImage(pixels.size(), flat) : QImage();
    if (!memory || (palette && own.isNull())) {
        image = std::move(pixels);
        return false;
    }
    // As Qt brings a palette to 32 bits: a grey ramp where there is none, opaque where there is
    // no alpha channel.
    QVector<QRgb> table;
    if (palette) {
        table = pixels.colorTable();
        if (table.isEmpty()) {
            for (int i = 0; i < 256; ++i)
                table.append(qRgb(i, i, i));
        }
        table.resize(256);
        if (own.format() == QImage::Format_RGB32) {
            for (QRgb& entry : table)
                entry |= 0xff000000u;
        }
    }
    const auto convert = [&pixels, &own, &sRgb, &table, palette](int first, int end) {
        const int height = end - first;
        if (palette) {
            const QImage mono = pixels.format() == QImage::Format_Indexed8
                                    ? QImage()
                                    : pixels.copy(0, first, pixels.width(), height).convertToFormat(QImage::Format_Indexed8);
            for (int y = 0; y < height; ++y) {
                const uchar* in = mono.isNull() ? pixels.constScanLine(first + y) : mono.constScanLine(y);
                auto* out = reinterpret_cast<QRgb*>(own.scanLine(first + y));
                for (int x = 0; x < pixels.width(); ++x)
                    out[x] = table[in[x]];
            }
            QImage rows(own.scanLine(first), own.width(), height, own.bytesPerLine(), own.format());
            rows.setColorSpace(pixels.colorSpace());
            rows.convertToColorSpace(sRgb);
            return;
        }
        // Over the picture's own rows: Qt converts them into a copy, which is written back.
        QImage rows(pixels.scanLine(first), pixels.width(), height, pixels.bytesPerLine(), pixels.format());
        rows.setColorSpace(pixels.colorSpace());
        rows.convertToColorSpace(sRgb);
        const size_t line = size_t(std::min(rows.bytesPerLine(), pixels.bytesPerLine()));
        for (int y = 0; y < height; ++y)
            std::memcpy(pixels.scanLine(first + y), rows.constScanLine(y), line);
    };
    if (palette) {
        FillWatch watch(memory, own.bytesPerLine());
        if (!FillInBands(own, watch, convert)) {
            image = std::move(pixels);
            return false;
        }
        own.setColorSpace(sRgb);
        image = HoldingMemory(std::move(own), std::move(memory));
    } else {
        // Allocated already: nothing more fills.
        for (int first = 0; first < pixels.height(); first += rows)
            convert(first, std::min(pixels.height(), first + rows));
        pixels.setColorSpace(sRgb);
        image = std::move(pixels);
    }
    converted = true;
    return true;
}

// Qt's nearest reason for the decoder's refusal, for callers that word Qt's reasons alone.
QImageReader::ImageReaderError ErrorOf(DecodeRefusal::Reason reason)
{
    switch (reason) {
    case DecodeRefusal::Damaged:
        return QImageReader::InvalidDataError;
    case DecodeRefusal::TooManyScans:
        return QImageReader::UnsupportedFormatError;
    case DecodeRefusal::None:
    case DecodeRefusal::TooLarge:
    case DecodeRefusal::OutOfMemory:
        break;
    }
    return QImageReader::UnknownError;
}

// The memory Qt's decoder takes for the picture of header: its pixels in the format it decodes
// into, once more when it is turned upright.
quint64 PixelBytes(const QImageReader& header)
{
    const quint64 bytes = PictureBytes(header.size(), header.imageFormat());
    return header.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? 2 * bytes : bytes;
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

QSize KeptPictureSize(const QByteArray& encoded)
{
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    const PictureReader header(&buffer);
    const QSize size = header.UprightSize();
    return size.isValid() && KeepsEncoded(encoded.size(), size) ? size : QSize();
}

QString ReadFailure(QImageReader::ImageReaderError error, const DecodeRefusal& refusal)
{
    switch (refusal.reason) {
    case DecodeRefusal::TooLarge:
        return WorkspaceWindow::tr("at %1 × %2 pixels it is too large.")
            .arg(refusal.size.width())
            .arg(refusal.size.height());
    case DecodeRefusal::TooManyScans:
        return WorkspaceWindow::tr("the picture in it uses more scans than this editor reads.");
    case DecodeRefusal::OutOfMemory:
        return WorkspaceWindow::tr("there is not enough memory to open it.");
    case DecodeRefusal::Damaged:
        error = QImageReader::InvalidDataError;
        break;
    case DecodeRefusal::None:
        break;
    }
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

bool IsOutOfMemory(const QString& reason)
{
    return reason == ReadFailure(QImageReader::UnknownError, {DecodeRefusal::OutOfMemory, {}});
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
    m_failure.reset();
    m_refusal = {};
    m_converted = false;
    const auto outOfMemory = [this] {
        m_refusal = {DecodeRefusal::OutOfMemory, UprightSize()};
        m_failure = QImageReader::UnknownError;
        return QImage();
    };
    QImage image;
    if (m_reader.format().toLower() == "jpeg") {
        DeviceBytes bytes(m_reader.device());
        image = DecodeJpeg(bytes, m_abandoned, m_refusal);
        m_failure = ErrorOf(m_refusal.reason);
    } else if (QIODevice* device = m_reader.device()) {
        image = DecodePng(*device, m_abandoned, m_refusal);
        m_failure = ErrorOf(m_refusal.reason);
    }
    if (image.isNull())
        return image;
    m_failure.reset();
    if (!m_keepsColourSpace && !ConvertToSRgb(image, m_converted))
        return outOfMemory();
    return image;
}

QImageReader::ImageReaderError PictureReader::error() const
{
    return m_failure ? *m_failure : m_reader.error();
}

quint64 DecodeCost(const QByteArray& encoded, bool* alpha)
{
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    const QImageReader header(&buffer);
    if (alpha != nullptr)
        *alpha = QImage::toPixelFormat(header.imageFormat()).alphaUsage() == QPixelFormat::UsesAlpha;
    const QByteArray format = header.format().toLower();
    if (format == "jpeg") {
        if (const std::optional<quint64> cost = JpegDecodeCost(encoded))
            return *cost;
    } else if (format == "png") {
        if (const std::optional<quint64> cost = PngDecodeCost(encoded, alpha))
            return *cost;
    }
    return PixelBytes(header);
}

QImage DecodePicture(const QByteArray& encoded, PictureColours colours, QString* error)
{
    QBuffer buffer;
    buffer.setData(encoded);
    PictureReader reader(&buffer);
    reader.setKeepsColourSpace(colours == PictureColours::AsStored);
    QImage image = reader.read();
    if (image.isNull() && error != nullptr)
        *error = ReadFailure(reader.error(), reader.refusal());
    return image;
}

namespace {

// A refusal worded as it is now and kept to be worded again.
PictureFile Refused(std::function<QString()> wording)
{
    PictureFile refused;
    refused.error = wording();
    refused.reword = std::move(wording);
    return refused;
}

// "name" cannot be opened, for reason (ReadFailure).
PictureFile Refused(const QString& name, QImageReader::ImageReaderError reason, const DecodeRefusal& refusal = {})
{
    PictureFile refused = Refused([name, reason, refusal] {
        return WorkspaceWindow::tr("\"%1\" cannot be opened: %2").arg(name, ReadFailure(reason, refusal));
    });
    refused.outOfMemory = refusal.reason == DecodeRefusal::OutOfMemory;
    return refused;
}

PictureFile NoPicture(const QString& name)
{
    return Refused([name] {
        return WorkspaceWindow::tr("\"%1\" cannot be opened: it is not a PNG or JPEG picture that can be read.")
            .arg(name);
    });
}

PictureFile Missing(const QByteArray& path, const QString& name)
{
    // U+FFFD is what decoding leaves of bytes it cannot read: the name came here as text that
    // could not hold it.
    if (path.contains("\xEF\xBF\xBD"))
        return Refused([name] {
            return WorkspaceWindow::tr("\"%1\" cannot be opened: its name holds bytes that cannot be "
                                       "represented as text in this system's encoding.")
                .arg(name);
        });
    return Refused(
        [name] { return WorkspaceWindow::tr("\"%1\" cannot be opened: the file does not exist.").arg(name); });
}

// Why the file cannot be opened after a failed stat or open (errno), as the person can act on
// it: a file or folder that the permissions keep from them is there, not gone or damaged.
PictureFile NotOpened(int error, const QByteArray& path, const QString& name)
{
    if (error == ENOENT || error == ENOTDIR || error == ENAMETOOLONG || error == ELOOP)
        return Missing(path, name);
    return Refused(name, QImageReader::DeviceError);
}

// Why a picture is refused, from its header alone; empty when it may be decoded. The size comes
// first: a picture too large for memory is refused before decoding.
std::optional<PictureFile> HeaderRefusal(const PictureReader& header, QIODevice* device,
                                         const std::atomic<bool>* abandoned, const QString& name)
{
    // Asked first: Qt's JPEG reader names no format once its header could not be read.
    const QByteArray format = header.format().toLower();
    if (!header.canRead() || !PictureSuffixes().contains(QString::fromLatin1(format)))
        return NoPicture(name);
    const QSize size = header.UprightSize();
    if (!size.isValid()) {
        // Qt gives a JPEG's size only once it has its first scan's header: the decoder tells one
        // cut or damaged before that, at its walk over the markers.
        if (format == "jpeg") {
            DeviceBytes bytes(device);
            DecodeRefusal refusal;
            if (DecodeJpeg(bytes, abandoned, refusal).isNull() && refusal.reason != DecodeRefusal::None)
                return Refused(name, ErrorOf(refusal.reason), refusal);
        }
        return Refused(
            [name] { return WorkspaceWindow::tr("\"%1\" cannot be opened: its size cannot be read.").arg(name); });
    }
    if (qint64(size.width()) * size.height() > WorkspaceWindow::MAX_PIXELS)
        return Refused(name, QImageReader::UnknownError, {DecodeRefusal::TooLarge, size});
    return std::nullopt;
}

enum class WholeRead { Read, LacksMemory, Abandoned };

// The file's bytes from where it stands to its end, into bytes, memory's share: read a piece at a
// time, looking every FILL_STEP whether the process may still have the rest, and taking more should
// the file have grown since its share was taken.
WholeRead ReadWhole(QFile& file, QByteArray& bytes, Util::MemoryReservation& memory, const std::atomic<bool>* abandoned)
{
    bytes.reserve(int(std::min<qint64>(file.size(), std::numeric_limits<int>::max())));
    for (;;) {
        if (abandoned != nullptr && abandoned->load())
            return WholeRead::Abandoned;
        const int before = bytes.size();
        // What the file holds now beyond what was read, a piece at most; a byte to see its end.
        const qint64 piece = std::clamp<qint64>(file.size() - before, 1, qint64(FILL_STEP));
        if (quint64(before + piece) > memory.Bytes() && !memory.Grow(quint64(before + piece) - memory.Bytes()))
            return WholeRead::LacksMemory;
        bytes.resize(before + int(piece));
        const qint64 got = file.read(bytes.data() + before, piece);
        bytes.resize(before + int(std::max<qint64>(0, got)));
        if (got <= 0)
            return WholeRead::Read;
        if (!StillCoveredAt(memory, quint64(bytes.size())))
            return WholeRead::LacksMemory;
    }
}

} // namespace

PictureFile ReadPictureFile(const QByteArray& path, const std::atomic<bool>* abandoned)
{
    if (abandoned != nullptr && abandoned->load())
        return {};
    const QString name = QFileInfo(QFile::decodeName(path)).fileName();
    // Opened by its bytes: made a QString, a name that is not valid text in the locale's encoding
    // is another name. Only a regular file is opened: a FIFO's open would wait for a writer.
    QFile file;
    switch (Util::OpenRegularFile(file, path)) {
    case Util::OpenOutcome::Opened:
        break;
    case Util::OpenOutcome::NotRegular:
        return NoPicture(name);
    case Util::OpenOutcome::Failed:
        return NotOpened(errno, path, name);
    }
    PictureReader fromFile(&file);
    fromFile.setAbandoned(abandoned);
    if (std::optional<PictureFile> refused = HeaderRefusal(fromFile, &file, abandoned, name))
        return std::move(*refused);
    // The bytes are kept when they are smaller than the pixels, and the picture is decoded from
    // them, so that it is the same picture whatever becomes of the file. Their header is checked
    // again, as the file may have changed since.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    PictureReader fromBytes;
    fromBytes.setAbandoned(abandoned);
    PictureReader* reader = &fromFile;
    if (KeepsEncoded(file.size(), fromFile.size()) && file.seek(0)) {
        // Held while they are read; once read, the process's reading of its memory has them.
        Util::MemoryReservation memory = Util::MemoryBudget::Reserve(quint64(file.size()));
        const auto lacking = [&name, &fromFile] {
            return Refused(name, QImageReader::UnknownError, {DecodeRefusal::OutOfMemory, fromFile.UprightSize()});
        };
        if (!memory)
            return lacking();
        switch (ReadWhole(file, encoded, memory, abandoned)) {
        case WholeRead::Read:
            break;
        case WholeRead::LacksMemory:
            return lacking();
        case WholeRead::Abandoned:
            return {};
        }
        memory.Release();
        file.close();
        buffer.open(QIODevice::ReadOnly);
        fromBytes.setDevice(&buffer);
        if (std::optional<PictureFile> refused = HeaderRefusal(fromBytes, &buffer, abandoned, name))
            return std::move(*refused);
        reader = &fromBytes;
    }
    const QByteArray format = reader->format().toLower();
    QImage image = reader->read();
    if (abandoned != nullptr && abandoned->load())
        return {};
    if (image.isNull()) {
        PictureFile refused = Refused(name, reader->error(), reader->refusal());
        refused.format = format;
        return refused;
    }
    PictureFile picture;
    picture.format = format;
    picture.image = std::move(image);
    picture.converted = reader->converted();
    if (reader == &fromBytes) {
        buffer.close();
        picture.encoded = std::move(encoded);
    }
    return picture;
}

} // namespace Kaleon
