#pragma once

// Helpers shared by the widget kit's tests.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QString>

#include <cstdlib>

namespace TestSupport {

// Sets the application style sheet for one test and clears it again.
class StyleSheetScope
{
public:
    explicit StyleSheetScope(const QString& sheet) { qApp->setStyleSheet(sheet); }
    ~StyleSheetScope() { qApp->setStyleSheet(QString()); }
    StyleSheetScope(const StyleSheetScope&) = delete;
    StyleSheetScope& operator=(const StyleSheetScope&) = delete;
};

// A transparent canvas to paint into.
inline QImage Canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// True when the pixel is mostly the given colour and at least `minAlpha` opaque (antialiased
// edges may blend a little).
inline bool IsNear(const QImage& image, int x, int y, const QColor& colour, int tolerance = 40, int minAlpha = 200)
{
    const QColor pixel = image.pixelColor(x, y);
    return pixel.alpha() >= minAlpha && std::abs(pixel.red() - colour.red()) <= tolerance &&
           std::abs(pixel.green() - colour.green()) <= tolerance && std::abs(pixel.blue() - colour.blue()) <= tolerance;
}

} // namespace TestSupport
