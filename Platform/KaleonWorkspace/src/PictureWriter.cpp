#include "PictureWriter_p.h"

#include "Kaleon/WorkspaceWindow.h"
#include "PictureMemory_p.h"
#include "PictureReader_p.h"
#include "PictureView_p.h"
#include "StepWatch_p.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <mutex>
#include <utility>

namespace Kaleon {

namespace {

// The quality of every JPEG the window encodes. A picture is often saved again, and each encoding
// loses a little more: Qt's default of 75 blurs fine detail at once, 95 stays below sight.
constexpr int JPEG_QUALITY = 95;

// The picture as a JPEG holds it: what shows through transparent parts is white, as on paper.
// Made into memory, its share; null once the process may no longer have it, or once abandoned
// (when given) becomes true.
QImage OnWhite(const QImage& image, Util::MemoryReservation memory, const std::atomic<bool>* abandoned)
{
    QImage flat(image.size(), QImage::Format_RGB32);
    if (flat.isNull())
        return {};
    flat.setColorSpace(image.colorSpace());
    FillWatch watch(memory, flat.bytesPerLine());
    QPainter painter(&flat);
    const bool whole = FillInBands(
        flat, watch,
        [&painter, &flat, &image](int first, int end) {
            const QRect band(0, first, flat.width(), end - first);
            painter.setClipRect(band);
            painter.fillRect(band, Qt::white);
            painter.drawImage(0, 0, image);
        },
        [abandoned] { return abandoned != nullptr && abandoned->load(); });
    painter.end();
    return whole ? HoldingMemory(std::move(flat), std::move(memory)) : QImage();
}

QString WriteFailure(QImageWriter::ImageWriterError error)
{
    switch (error) {
    case QImageWriter::DeviceError:
        return WorkspaceWindow::tr("the file cannot be written.");
    case QImageWriter::UnsupportedFormatError:
        return WorkspaceWindow::tr("choose a name ending in .png, .jpg or .jpeg.");
    case QImageWriter::InvalidImageError:
        return WorkspaceWindow::tr("the picture cannot be stored in this format.");
    case QImageWriter::UnknownError:
        break;
    }
    return WorkspaceWindow::tr("the picture cannot be written.");
}

// Why the file at path cannot be written, from the file's error and, as they are now, the folder
// it goes to and the file there.
QString SaveFailure(QFileDevice::FileError error, const QString& path)
{
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    // Gone before the save or while it ran: whichever step failed, that is why.
    if (!folder.isDir())
        return WorkspaceWindow::tr("the folder does not exist.");
    switch (error) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        if (target.exists() && !target.isWritable())
            return WorkspaceWindow::tr("the file is read-only.");
        if (!folder.isWritable())
            return WorkspaceWindow::tr("you may not write into this folder.");
        return WorkspaceWindow::tr("the file cannot be created in this folder.");
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
    case QFileDevice::PositionError:
        return WorkspaceWindow::tr("writing it failed; the disk may be full.");
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
    case QFileDevice::CopyError:
        if (!folder.isWritable())
            return WorkspaceWindow::tr("you may not write into this folder.");
        // Only a file is replaced: with nothing there there was no old file, and a folder put
        // there meanwhile is one that cannot be written, as when it was there first.
        if (!target.exists())
            return WorkspaceWindow::tr("the file cannot be created in this folder.");
        if (!target.isFile())
            return WorkspaceWindow::tr("the file cannot be written.");
        return WorkspaceWindow::tr("the saved picture could not take the place of the old file.");
    case QFileDevice::ResourceError:
        return WorkspaceWindow::tr("the system has run out of resources.");
    case QFileDevice::NoError:
    case QFileDevice::ReadError:
    case QFileDevice::FatalError:
    case QFileDevice::AbortError:
    case QFileDevice::TimeOutError:
    case QFileDevice::UnspecifiedError:
        break;
    }
    return WorkspaceWindow::tr("the file cannot be written.");
}

// What an encoding of a picture is expected to take, per pixel, in hundredths: what a save claims
// for its output when it is asked for. Measured on photo-like pictures (smooth shades with a
// sensor's noise) of 4000 x 4000 and 9583 x 9583 encoded as the window encodes them: PNG took 0.90
// to 0.94 bytes a pixel, JPEG at quality 95 0.32; a 15000 x 15000 photo's PNG 1.12. Noise takes
// 3.0 (PNG) and 1.17 (JPEG), a smooth picture's PNG a fiftieth of a byte.
constexpr quint64 PNG_HUNDREDTHS = 150;
constexpr quint64 JPEG_HUNDREDTHS = 40;

quint64 OutputEstimate(const QSize& size, bool jpeg)
{
    return quint64(size.width()) * quint64(size.height()) * (jpeg ? JPEG_HUNDREDTHS : PNG_HUNDREDTHS) / 100;
}

// The share an encoding's output is first given; it grows as the output fills it. A PNG's output
// ranges over a hundred times from a smooth picture to noise: it starts small, so that a save
// needs little more than what it writes. A JPEG's keeps to its estimate.
quint64 FirstOutputShare(const QSize& size, bool jpeg)
{
    return jpeg ? OutputEstimate(size, jpeg) : std::min(OutputEstimate(size, jpeg), FILL_STEP);
}

QString LacksMemoryToEncode()
{
    return WorkspaceWindow::tr("there is not enough memory to save it.");
}

StepWatch<quint64>& EncodedBytes()
{
    static auto* const watch = new StepWatch<quint64>;
    return *watch;
}

// The least an output grows by where a quarter more does not fit.
constexpr quint64 GROWTH_STEP = quint64(64) << 10;

// A buffer that refuses what comes once abandoned, once it would outgrow its share of the memory
// budget that cannot grow, or once the process may no longer have what its share has yet to fill:
// the encoder writing into it stops there.
class EncodingBuffer : public QBuffer
{
public:
    EncodingBuffer(QByteArray* bytes, const std::atomic<bool>* abandoned, Util::MemoryReservation& memory)
        : QBuffer(bytes), m_abandoned(abandoned), m_memory(memory), m_reserved(memory.Bytes())
    {
    }

    bool OutOfMemory() const { return m_outOfMemory; }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (m_abandoned != nullptr && m_abandoned->load())
            return -1;
        const quint64 needed = quint64(pos() + length);
        if (needed > m_reserved && !Grow(needed - m_reserved)) {
            m_outOfMemory = true;
            return -1;
        }
        const qint64 written = QBuffer::writeData(data, length);
        const quint64 filled = quint64(buffer().size());
        EncodedBytes().Take(filled);
        if (filled >= m_filledAtLook + FILL_STEP) {
            m_filledAtLook = filled;
            if (!StillCoveredAt(m_memory, filled)) {
                m_outOfMemory = true;
                return -1;
            }
        }
        return written;
    }

private:
    // A quarter more at a time, so that a growing output asks the budget seldom; where that does
    // not fit, what it needs, in whole GROWTH_STEPs.
    bool Grow(quint64 lacking)
    {
        m_memory.SetAllocated(quint64(buffer().size()));
        const quint64 least = (lacking + GROWTH_STEP - 1) / GROWTH_STEP * GROWTH_STEP;
        for (const quint64 more : {std::max(least, m_reserved / 4), least}) {
            if (m_memory.Grow(more)) {
                m_reserved += more;
                return true;
            }
        }
        return false;
    }

    const std::atomic<bool>* const m_abandoned;
    Util::MemoryReservation& m_memory;
    quint64 m_reserved;
    quint64 m_filledAtLook = 0;
    bool m_outOfMemory = false;
};

// The most written at once, between two looks at whether the write was given up.
constexpr qint64 WRITE_PIECE = qint64(4) << 20;

// The picture that encoded holds, as DecodePicture reads it, but given up (null, no error) once
// abandoned (when given) becomes true. outOfMemory (when given) tells a refusal for want of memory,
// converted (when given) whether its colours were converted for the screen. Any thread.
QImage DecodeWatched(const QByteArray& encoded, PictureColours colours, const std::atomic<bool>* abandoned,
                     QString* error, bool* outOfMemory = nullptr, bool* converted = nullptr)
{
    QBuffer buffer;
    buffer.setData(encoded);
    PictureReader reader(&buffer);
    reader.setKeepsColourSpace(colours == PictureColours::AsStored);
    reader.setAbandoned(abandoned);
    QImage image = reader.read();
    if (image.isNull() && error != nullptr && (abandoned == nullptr || !abandoned->load()))
        *error = ReadFailure(reader.error(), reader.refusal());
    if (outOfMemory != nullptr)
        *outOfMemory = image.isNull() && reader.refusal().reason == DecodeRefusal::OutOfMemory;
    if (converted != nullptr)
        *converted = reader.converted();
    return image;
}

// Opens file for writing; on failure returns the reason.
QString OpenPictureFile(QSaveFile& file)
{
    if (file.open(QIODevice::WriteOnly))
        return {};
    // QSaveFile refuses an existing file that may not be written (read-only, on a read-only
    // mount, a folder) as a write error, before it writes anything: the disk is not full.
    if (file.error() == QFileDevice::WriteError)
        return WorkspaceWindow::tr("the file cannot be written.");
    return SaveFailure(file.error(), file.fileName());
}

// How a write of a picture file ended: the file is in place, or nothing was put in place as the
// write failed (why in error) or was given up.
enum class WriteEnd { Written, Failed, GivenUp };

// Writes bytes into the open file and puts it in place, completely or not at all. Once abandoned
// (when given) becomes true, it stops before the file is put in place, leaving any file there as
// it was; putInPlace (when given) becomes true before abandoned is last looked at.
WriteEnd WritePictureFile(QSaveFile& file, const QByteArray& bytes, const std::atomic<bool>* abandoned,
                          std::atomic<bool>* putInPlace, QString& error)
{
    const auto givenUp = [abandoned] { return abandoned != nullptr && abandoned->load(); };
    // Note: QSaveFile tells a full disk badly: a write cut short sets no error, one that writes
    // nothing says the system lacks resources, and commit() puts the file in place even when its
    // last flush fails. So all is written before commit(), and any failure on the way is a write
    // that failed.
    for (qint64 at = 0; at < bytes.size(); at += WRITE_PIECE) {
        // Given up: the temporary file goes with the QSaveFile, uncommitted.
        if (givenUp())
            return WriteEnd::GivenUp;
        const qint64 piece = std::min(WRITE_PIECE, bytes.size() - at);
        if (file.write(bytes.constData() + at, piece) != piece) {
            error = SaveFailure(QFileDevice::WriteError, file.fileName());
            return WriteEnd::Failed;
        }
    }
    if (!file.flush()) {
        error = SaveFailure(QFileDevice::WriteError, file.fileName());
        return WriteEnd::Failed;
    }
    // Told first, then looked at: whoever gives the save up sees that it goes on to put the file
    // in place, or the save sees it given up (both sequentially consistent).
    if (putInPlace != nullptr)
        putInPlace->store(true);
    if (givenUp())
        return WriteEnd::GivenUp;
    if (!file.commit()) {
        error = SaveFailure(file.error(), file.fileName());
        return WriteEnd::Failed;
    }
    return WriteEnd::Written;
}

// Whether a PNG of order.held reads back as the very pixels held: PNG keeps every format the
// window decodes into, but premultiplied alpha, which it stores divided out.
bool WrittenAsHeld(const SaveOrder& order)
{
    return order.format == "png" && !order.held.isNull() &&
           order.held.pixelFormat().premultiplied() != QPixelFormat::Premultiplied;
}

StepWatch<SaveStep>& SaveSteps()
{
    static auto* const watch = new StepWatch<SaveStep>;
    return *watch;
}

} // namespace

quint64 EncodeCost(const QSize& size, const QByteArray& format, bool alpha)
{
    const bool jpeg = format == "jpeg";
    return OutputEstimate(size, jpeg) + (jpeg && alpha ? PictureBytes(size, QImage::Format_RGB32) : 0);
}

QByteArray EncodePicture(const QImage& image, const QByteArray& format, QString& error,
                         const std::atomic<bool>* abandoned, Util::MemoryReservation* output)
{
    const bool jpeg = format == "jpeg";
    const auto lacksMemory = [&error] {
        error = LacksMemoryToEncode();
        return QByteArray();
    };
    const bool flattened = jpeg && image.hasAlphaChannel();
    Util::MemoryReservation flat;
    if (flattened) {
        flat = Util::MemoryBudget::Reserve(PictureBytes(image.size(), QImage::Format_RGB32));
        if (!flat)
            return lacksMemory();
    }
    Util::MemoryReservation memory = Util::MemoryBudget::Reserve(FirstOutputShare(image.size(), jpeg));
    if (!memory)
        return lacksMemory();
    QImage flatImage;
    if (flattened) {
        flatImage = OnWhite(image, std::move(flat), abandoned);
        if (abandoned != nullptr && abandoned->load())
            return {};
        if (flatImage.isNull())
            return lacksMemory();
    }
    QByteArray bytes;
    EncodingBuffer buffer(&bytes, abandoned, memory);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (jpeg)
        writer.setQuality(JPEG_QUALITY);
    if (!writer.write(flattened ? flatImage : image)) {
        if (abandoned != nullptr && abandoned->load())
            return {};
        if (buffer.OutOfMemory())
            return lacksMemory();
        error = WriteFailure(writer.error());
        return {};
    }
    buffer.close();
    memory.ShrinkTo(quint64(bytes.size()));
    memory.SetAllocated(quint64(bytes.size()));
    if (output != nullptr)
        *output = std::move(memory);
    return bytes;
}

quint64 SaveCost(const SaveOrder& order, const QSize& size)
{
    if (order.asItWas)
        return 0;
    bool alpha = order.held.hasAlphaChannel();
    const quint64 decode = order.held.isNull() && !order.encoded.isEmpty() ? DecodeCost(order.encoded, &alpha) : 0;
    // The picture written is read back once the pixels it was encoded from are let go.
    const quint64 readBack = WrittenAsHeld(order) ? 0 : PictureBytes(size, QImage::Format_ARGB32);
    return std::max(decode, readBack) + EncodeCost(size, order.format, alpha);
}

QImage DecodeAgain(const QByteArray& encoded, const std::atomic<bool>* abandoned, QString* error)
{
    return DecodeWatched(encoded, PictureColours::ForScreen, abandoned, error);
}

QImage DecodeForScreen(const QByteArray& encoded, const std::atomic<bool>* abandoned, QString* error, bool& converted)
{
    return DecodeWatched(encoded, PictureColours::ForScreen, abandoned, error, nullptr, &converted);
}

SaveOutcome SavePicture(const SaveOrder& order, const std::atomic<bool>* abandoned, std::atomic<bool>* putInPlace)
{
    const QString name = QFileInfo(order.path).fileName();
    const auto failed = [&name](const QString& error) {
        SaveOutcome saved;
        saved.error = WorkspaceWindow::tr("\"%1\" cannot be saved: %2").arg(name, error);
        return saved;
    };
    const auto givenUp = [] {
        SaveOutcome saved;
        saved.givenUp = true;
        return saved;
    };
    // Opened first: a file that cannot be written is refused before a long encoding.
    QSaveFile file(order.path);
    if (const QString error = OpenPictureFile(file); !error.isEmpty())
        return failed(error);
    QByteArray bytes = order.asItWas ? order.encoded : QByteArray();
    // The share of the memory budget the bytes encoded hold while the save keeps them.
    Util::MemoryReservation encodedMemory;
    if (!order.asItWas) {
        SaveSteps().Take(SaveStep::Encode);
        QString error;
        bool outOfMemory = false;
        {
            // In the colours its file gives it, so that the new file keeps their profile: the
            // pixels held are those colours (SaveOrder).
            QImage image = order.held;
            if (image.isNull() && !order.fromSource && !order.encoded.isEmpty()) {
                image = DecodeWatched(order.encoded, PictureColours::AsStored, abandoned, &error, &outOfMemory);
            } else if (image.isNull()) {
                if (const PictureSource::Pixels full = order.source->Full(abandoned, &error))
                    image = *full;
                outOfMemory = image.isNull() && IsOutOfMemory(error);
            }
            if (!image.isNull()) {
                bytes = EncodePicture(image, order.format, error, abandoned, &encodedMemory);
                outOfMemory = bytes.isNull() && error == LacksMemoryToEncode();
            }
        }
        if (abandoned != nullptr && abandoned->load())
            return givenUp();
        // Nothing was written: the file opened is still the temporary one beside it.
        if (bytes.isNull() && outOfMemory) {
            SaveOutcome refused = failed(WorkspaceWindow::tr("there is not enough memory to save it. Nothing was "
                                                             "written: a file of that name is as it was."));
            refused.outOfMemory = true;
            return refused;
        }
        if (bytes.isNull())
            return failed(error);
    }
    SaveSteps().Take(SaveStep::Write);
    QString error;
    switch (WritePictureFile(file, bytes, abandoned, putInPlace, error)) {
    case WriteEnd::Written:
        break;
    case WriteEnd::Failed:
        return failed(error);
    case WriteEnd::GivenUp:
        return givenUp();
    }
    SaveOutcome saved;
    if (WrittenAsHeld(order)) {
        // What was written is what is held: decoding it again would take its memory twice.
        saved.written = order.held;
        if (KeepsEncoded(bytes.size(), saved.written.size()))
            saved.bytes = std::move(bytes);
    } else if (!order.asItWas || order.readBack) {
        // The window shows what was written: the loss of a JPEG, a transparency flattened.
        SaveSteps().Take(SaveStep::ReadBack);
        saved.written = DecodeForScreen(bytes, abandoned, &saved.unreadable, saved.converted);
        // The file's own bytes were kept for its picture already; where memory lacked for the
        // picture, they give it once memory is given back.
        const QSize size = saved.written.isNull() ? KeptPictureSize(bytes) : saved.written.size();
        if (order.asItWas || (size.isValid() && KeepsEncoded(bytes.size(), size)))
            saved.bytes = std::move(bytes);
    }
    return saved;
}

void WatchSaveSteps(std::function<void(SaveStep)> watch)
{
    SaveSteps().Set(std::move(watch));
}

void WatchEncodedBytes(std::function<void(quint64 bytes)> watch)
{
    EncodedBytes().Set(std::move(watch));
}

} // namespace Kaleon
