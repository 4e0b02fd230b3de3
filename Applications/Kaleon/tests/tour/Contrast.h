#pragma once

// Readability of what the X server shows: WCAG 2 contrast between two colours, and the contrast
// of the strongest pixel of a screen area against the area's own background (its most frequent
// colour). Text is drawn over a background; its stems reach the text's full colour, so the
// strongest pixel against the background is the text's colour as a person sees it.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace LookTour {

// WCAG 2 relative luminance of an sRGB colour (alpha ignored).
inline double RelativeLuminance(const QColor& colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

// From 1 (the same luminance) to 21 (black on white); symmetric.
inline double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct AreaContrast
{
    QColor background;
    QColor strongest;
    double ratio = 1.0;
};

// area is in the image's pixels and is clipped to the image. An empty area gives ratio 1.
inline AreaContrast MeasureArea(const QImage& image, const QRect& area)
{
    const QRect clipped = area.intersected(image.rect());
    AreaContrast result;
    if (clipped.isEmpty())
        return result;
    QHash<QRgb, int> counts;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    result.background = QColor::fromRgb(background);
    result.strongest = result.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = ContrastRatio(QColor::fromRgb(it.key()), result.background);
        if (ratio > result.ratio) {
            result.ratio = ratio;
            result.strongest = QColor::fromRgb(it.key());
        }
    }
    return result;
}

} // namespace LookTour
