#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <atomic>
#include <memory>

namespace Kaleon {

class PictureSource;

// The picture encoded as format ("png" or "jpeg") as the window writes every picture: a JPEG at
// high quality with transparent parts flattened onto white, and the colour profile of the
// image's colour space embedded. Null bytes, with the reason (translated) in error, on failure.
// Once abandoned (when given) becomes true, the encoding stops at its next piece of output with
// null bytes, and error is of no meaning.
QByteArray EncodePicture(const QImage& image, const QByteArray& format, QString& error,
                         const std::atomic<bool>* abandoned = nullptr);

// Writes bytes as the file at path through QSaveFile, completely or not at all; on failure
// returns the reason (translated, without the file's name). Once abandoned (when given) becomes
// true, the write stops before the file is put in place, leaving any file there as it was.
QString WritePictureFile(const QString& path, const QByteArray& bytes, const std::atomic<bool>* abandoned = nullptr);

// The picture that encoded holds, decoded again for the screen as PictureReader reads it: the
// decoder of the window's pictures (PictureSource), and what a save shows of the file it wrote.
// Null, with the reason (translated) in error when it is given, when the bytes cannot be decoded;
// null with no error once abandoned (when given) becomes true. Any thread.
QImage DecodeAgain(const QByteArray& encoded, const std::atomic<bool>* abandoned, QString* error);

// A save as it was asked for: the picture shown then and where it goes.
struct SaveOrder
{
    QString path;
    // The format written: "png" or "jpeg".
    QByteArray format;
    // Written as the file's own bytes, which encoded holds.
    bool asItWas = false;
    QByteArray encoded;
    // The full-size pixels at hand, and where to get them else.
    QImage held;
    std::shared_ptr<PictureSource> source;
    // The picture shown when it was asked for.
    quint64 picture = 0;
};

// What a save did: why it failed, or the picture written, to be shown (null when the file was
// written as it was).
struct SaveOutcome
{
    QString error;
    QImage written;
    // The bytes written, when they are kept in place of the pixels.
    QByteArray bytes;
};

// Writes the picture order names to its path, completely or not at all: the file's own bytes when
// order.asItWas, else the picture encoded anew (EncodePicture) in the colours its file gives it, so
// that the new file keeps their profile. A failure is worded whole ("\"name\" cannot be saved:
// ..."). Any thread. Once abandoned (when given) becomes true it stops, leaving any file there as
// it was, and what it returns is of no meaning.
SaveOutcome SavePicture(const SaveOrder& order, const std::atomic<bool>* abandoned);

} // namespace Kaleon
