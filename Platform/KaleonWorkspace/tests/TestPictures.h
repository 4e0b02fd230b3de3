#pragma once

// Pictures the workspace's tests open, save and show.

#include <QImage>
#include <QSize>

namespace TestSupport {

// A photo-like picture: every pixel differs from its neighbours, so that a copy of another size
// or an averaged one shows.
inline QImage Gradient(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(x % 256, y % 256, (x + y) % 256);
    }
    return image;
}

} // namespace TestSupport
