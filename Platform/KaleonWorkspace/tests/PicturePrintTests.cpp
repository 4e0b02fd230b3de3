// A print given up: the window's end gives up the print under way, which must then put nothing on
// paper, not even an empty page. A print's picture: as many of its own pixels as the printer has
// dots for. A print to a file: the file put in place whole, or left as it was.

#include "PicturePrint_p.h"
#include "PictureView_p.h"
#include "Util/ProcessMemory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
        setPageSize(QPageSize(QSizeF(1.0, 1.0), QPageSize::Inch));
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

// The pixel sizes of the pictures in a PDF file as Qt writes it: each image's dictionary is plain
// text, its width and height first.
std::vector<QSize> PdfImageSizes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // With its NULs: the producer's name is UTF-16.
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromLatin1(bytes.constData(), bytes.size());
    static const QRegularExpression image(
        QStringLiteral("/Subtype\\s*/Image\\s*/Width\\s+(\\d+)\\s*/Height\\s+(\\d+)"));
    std::vector<QSize> sizes;
    for (auto match = image.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        sizes.emplace_back(found.captured(1).toInt(), found.captured(2).toInt());
    }
    return sizes;
}

TEST(PicturePrintTest, APictureKeepsItsOwnPixelsUpToThePrintersDots)
{
    struct Case
    {
        const char* fault;
        QSize picture;
        QPageSize page;
        // Averaged down to the page's printable size at 1200 dots per inch, a PDF file's; else
        // the picture keeps its own pixels.
        bool averaged;
    };
    const Case cases[] = {
        {"a 12 MP photo on A4 is averaged to the screen's 96 dots per inch", QSize(4000, 3000),
         QPageSize(QPageSize::A4), false},
        {"a picture finer than the printer's dots is averaged to the screen's, not to the printer's",
         QSize(2400, 1800), QPageSize(QSizeF(2.0, 2.0), QPageSize::Inch), true},
        {"a small picture is blown up to the page's dots", QSize(300, 200), QPageSize(QPageSize::A4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("print.pdf"));
        QImage picture(c.picture, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        Kaleon::PictureSource source(nullptr, "encoded",
                                     [](const QByteArray&, const std::atomic<bool>*, QString*) { return QImage(); });
        std::atomic<bool> abandoned{false};
        {
            // As the print dialog hands it over: at the screen's resolution.
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setPageSize(c.page);
            ASSERT_EQ(Kaleon::PrintPicture(printer, picture, source, abandoned), QString());
        }
        // Painted in pieces of whole rows, one under the other.
        const std::vector<QSize> pieces = PdfImageSizes(path);
        ASSERT_FALSE(pieces.empty()) << "the picture is not on the page";
        QSize whole(pieces[0].width(), 0);
        for (const QSize& piece : pieces) {
            EXPECT_EQ(piece.width(), whole.width()) << "pieces of other widths";
            whole.rheight() += piece.height();
        }
        const std::vector<QSize> sizes{whole};
        if (!c.averaged) {
            EXPECT_EQ(sizes[0].width(), c.picture.width());
            EXPECT_EQ(sizes[0].height(), c.picture.height());
            continue;
        }
        // The margins Qt gives a PDF page.
        QPrinter measure;
        measure.setOutputFormat(QPrinter::PdfFormat);
        measure.setPageSize(c.page);
        const QSizeF printable = measure.pageLayout().paintRect(QPageLayout::Inch).size();
        const QSize expected = c.picture.scaled(
            QSize(int(std::lround(printable.width() * 1200)), int(std::lround(printable.height() * 1200))),
            Qt::KeepAspectRatio);
        // Within a 300th of an inch: Qt rounds the margins to dots one by one.
        EXPECT_NEAR(sizes[0].width(), expected.width(), 4);
        EXPECT_NEAR(sizes[0].height(), expected.height(), 4);
        EXPECT_LT(sizes[0].width(), c.picture.width());
    }
}

// A print to a file is written beside it and put in place whole: one stopped on its page leaves
// any file of that name as it was, and nothing else beside it.
TEST(PicturePrintTest, APrintToAFileIsPutInPlaceWholeOrNotAtAll)
{
    QImage picture(2000, 1500, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    struct Case
    {
        const char* fault;
        // Memory taken by others once the page is begun.
        bool takenOnThePage;
        // In a folder that does not exist.
        bool nowhere;
        const char* said;
    };
    const Case cases[] = {
        {"a print stopped on its page left a cut file in place of the old one", true, false,
         "there is not enough memory to print it. Nothing was printed."},
        {"a file that cannot be made was not said to be one", false, true, "the file cannot be written."},
        {"a whole print was not put in place of the old file", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const QTemporaryDir folder;
        const QString path = folder.filePath(c.nowhere ? QStringLiteral("gone/print.pdf") : QStringLiteral("print.pdf"));
        if (!c.nowhere) {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old pages");
        }
        std::atomic<bool> taken{false};
        Util::SetAvailableMemoryForTesting(
            [&taken] { return std::optional<quint64>(taken.load() ? 0 : quint64(8) << 30); });
        Kaleon::WatchPrintSteps([&taken, &c](Kaleon::PrintStep step, const std::atomic<bool>&) {
            if (step == Kaleon::PrintStep::PageBegun && c.takenOnThePage)
                taken = true;
        });
        Kaleon::PictureSource source(nullptr, "encoded",
                                     [](const QByteArray&, const std::atomic<bool>*, QString*) { return QImage(); });
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QSizeF(1.0, 1.0), QPageSize::Inch));
        const std::atomic<bool> abandoned{false};
        const QString said = Kaleon::PrintPicture(printer, picture, source, abandoned);
        Kaleon::WatchPrintSteps({});
        Util::SetAvailableMemoryForTesting({});

        EXPECT_EQ(said, QString::fromUtf8(c.said));
        if (c.nowhere)
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pages = file.readAll();
        if (said.isEmpty())
            EXPECT_TRUE(pages.startsWith("%PDF") && pages.trimmed().endsWith("%%EOF"));
        else
            EXPECT_EQ(pages, QByteArray("old pages"));
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("print.pdf")})
            << "the pages written beside the file were left there";
    }
}

// A FIFO where the file goes takes the pages as they come: there is no file to put in its place.
TEST(PicturePrintTest, APrintToAFifoGoesToItsReader)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pages"));
    const QByteArray name = QFile::encodeName(path);
    ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
    QByteArray read;
    std::thread reader([&path, &read] {
        QFile fifo(path);
        if (fifo.open(QIODevice::ReadOnly))
            read = fifo.readAll();
    });
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    Kaleon::PictureSource source(nullptr, "encoded",
                                 [](const QByteArray&, const std::atomic<bool>*, QString*) { return QImage(); });
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const std::atomic<bool> abandoned{false};
    const QString said = Kaleon::PrintPicture(printer, picture, source, abandoned);
    // A reader still waiting in its open, as the print never opened the FIFO, is let go.
    const int writer = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (writer >= 0)
        ::close(writer);
    reader.join();

    EXPECT_EQ(said, QString());
    EXPECT_TRUE(read.startsWith("%PDF") && read.trimmed().endsWith("%%EOF")) << read.left(64).constData();
    struct stat info {};
    ASSERT_EQ(::stat(name.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the FIFO was replaced by a file";
}

} // namespace
