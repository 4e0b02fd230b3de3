#pragma once

#include <QImage>
#include <QImageReader>

#include <atomic>
#include <cstddef>

namespace Kaleon {

// The JPEG in data decoded as the window shows it: upright as its orientation tag says, in the
// colour space of the profile it embeds, grey as Format_Grayscale8 and the rest as
// Format_RGB32. A file that stops before its end marker, whose data is damaged on the way (the
// decoder had to guess or skip picture data) or is too short for the size it declares is refused
// with InvalidDataError before it costs the memory of its picture; bytes that lose nothing (stray
// bytes between segments, a few of padding after a scan's data, anything after the end marker)
// leave it whole. Once abandoned (when given)
// becomes true, the decode stops at its next piece of input or rows and returns a null image,
// error left as it was.
QImage DecodeJpeg(const uchar* data, size_t size, const std::atomic<bool>* abandoned,
                  QImageReader::ImageReaderError& error);

} // namespace Kaleon
