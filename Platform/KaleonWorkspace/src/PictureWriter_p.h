#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace Kaleon {

// The picture encoded as format ("png" or "jpeg") as the window writes every picture: a JPEG at
// high quality with transparent parts flattened onto white, and the colour profile of the
// image's colour space embedded. Null bytes, with the reason (translated) in error, on failure.
QByteArray EncodePicture(const QImage& image, const QByteArray& format, QString& error);

// Writes bytes as the file at path through QSaveFile, completely or not at all; on failure
// returns the reason (translated, without the file's name).
QString WritePictureFile(const QString& path, const QByteArray& bytes);

} // namespace Kaleon
