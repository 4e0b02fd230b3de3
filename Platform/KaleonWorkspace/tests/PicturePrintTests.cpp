// A print given up: the window's end gives up the print under way, which must then put nothing on
// paper, not even an empty page.

#include "PicturePrint_p.h"
#include "PictureView_p.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <atomic>
#include <memory>

namespace {

// A printer to a PDF file that gives the print up once the print asks for the page's size, which
// it does right before averaging the picture to the size it takes there.
class GivingUpPrinter : public QPrinter
{
public:
    GivingUpPrinter(const QString& path, std::atomic<bool>& abandoned)
        : m_abandoned(abandoned)
    {
        setOutputFormat(QPrinter::PdfFormat);
        setOutputFileName(path);
        // Small enough for the picture to be averaged down to the page.
        setResolution(72);
    }

    bool giveUpOnMeasure = false;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        if (giveUpOnMeasure)
            m_abandoned.store(true);
        return QPrinter::metric(metric);
    }

private:
    std::atomic<bool>& m_abandoned;
};

TEST(PicturePrintTest, APrintGivenUpPrintsNothing)
{
    QImage picture(2000, 1500, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    struct Case
    {
        const char* fault;
        // When the print is given up: while the full-size pixels are decoded again, once the page
        // is measured, or never.
        bool inDecode;
        bool onMeasure;
        bool printed;
    };
    const Case cases[] = {
        {"a print given up while its picture is decoded again still prints", true, false, false},
        {"a print given up as its averaging begins prints an empty page", false, true, false},
        {"a print not given up prints nothing", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("print.pdf"));
        std::atomic<bool> abandoned{false};
        // The bytes are never decoded: the decoder stands in for them.
        Kaleon::PictureSource source(
            nullptr, "encoded",
            [&abandoned, &c, &picture](const QByteArray&, const std::atomic<bool>*, QString*) {
                if (c.inDecode)
                    abandoned.store(true);
                return picture;
            });
        GivingUpPrinter printer(path, abandoned);
        printer.giveUpOnMeasure = c.onMeasure;
        const QImage held = c.inDecode ? QImage() : picture;
        EXPECT_EQ(Kaleon::PrintPicture(printer, held, source, abandoned), QString());
        EXPECT_EQ(abandoned.load(), !c.printed) << "the print was not given up where the case gives it up";
        EXPECT_EQ(QFileInfo::exists(path), c.printed);
    }
}

} // namespace
