#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <atomic>

namespace Kaleon {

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

} // namespace Kaleon
