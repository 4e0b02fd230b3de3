// The tour's measure against the published WCAG 2 figures, and its reading of a drawn text.

#include "Contrast.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QPainter>

namespace {

TEST(Contrast, MatchesTheWcagFigures)
{
    struct Case
    {
        const char* fault;
        QColor a;
        QColor b;
        double ratio;
    };
    // For 0x76 each channel is 118/255 ≈ 0.463, linearised to ≈ 0.181, so (1 + 0.05) / (0.181 +
    // 0.05) ≈ 4.54; 0x77 lands just under 4.5.
    const Case cases[] = {
        {"black on white is the maximum", Qt::black, Qt::white, 21.0},
        {"the order of the colours does not matter", Qt::white, Qt::black, 21.0},
        {"grey 777 on white just fails AA", QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {"grey 767676 on white just passes AA", QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {"the low segment of the sRGB curve is linear", QColor(0x0a, 0x0a, 0x0a), Qt::black, 1.06},
        {"pure red on white", Qt::red, Qt::white, 4.0},
    };
    // 0x0a is 10/255 ≈ 0.0392, below the 0.03928 bend, so it is divided by 12.92 to 0.00304,
    // giving 0.05304 / 0.05 ≈ 1.06.
    for (const Case& c : cases)
        EXPECT_NEAR(LookTour::ContrastRatio(c.a, c.b), c.ratio, 0.01) << c.fault;
}

TEST(Contrast, ReadsTheTextColourAgainstItsBackground)
{
    struct Case
    {
        const char* fault;
        QColor text;
        QColor background;
    };
    const Case cases[] = {
        {"light text on a dark field", QColor(0xe6, 0xe6, 0xe6), QColor(0x2b, 0x2b, 0x2b)},
        {"black text on a dark field is not readable", Qt::black, QColor(0x2b, 0x2b, 0x2b)},
        {"white text on the accent", Qt::white, QColor(0x2f, 0x6f, 0xcf)},
    };
    for (const Case& c : cases) {
        QImage image(120, 30, QImage::Format_RGB32);
        image.fill(c.background);
        {
            QPainter painter(&image);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(14);
            painter.setFont(font);
            painter.setPen(c.text);
            painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Sprache"));
        }
        // The fill covers most of the 120×30 pixels, so it is the most frequent colour; the glyph
        // stems reach the pen colour, so the strongest pixel gives the text's ratio within 0.05.
        const LookTour::AreaContrast seen = LookTour::MeasureArea(image, image.rect());
        EXPECT_EQ(seen.background, c.background) << c.fault;
        EXPECT_NEAR(seen.ratio, LookTour::ContrastRatio(c.text, c.background), 0.05) << c.fault;
    }
}

TEST(Contrast, AnAreaOutsideTheImageHasNoContrast)
{
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The 5×5 area at (20,20) misses the 10×10 image, so the clipped area is empty and the default
    // ratio 1 comes back.
    EXPECT_EQ(LookTour::MeasureArea(image, QRect(20, 20, 5, 5)).ratio, 1.0);
}

} // namespace

// Drawing text needs the fonts of a GUI application.
int main(int argc, char** argv)
{
    // Offscreen lets the tests draw without a display, unless the caller already chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Created before RUN_ALL_TESTS because drawing text needs it.
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
