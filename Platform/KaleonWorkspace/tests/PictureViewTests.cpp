// The picture as the workspace window draws it, read back in the pixels of the screen. The test
// program runs these at the screen's scale of 1 and again at other scales (QT_SCALE_FACTOR): what
// they check holds at every scale.

#include "TestSupport.h"

#include "PictureView_p.h"

#include "Kaleon/IWorkspaceWindow.h"
#include "Kaleon/WorkspaceWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace {

// Black and white pixels in turn, across and down.
QImage Checkerboard(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = (x + y) % 2 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return image;
}

// A photo whose every pixel is chosen at random.
QImage Noise(const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

// Processes events until pred holds, or for a minute: a large picture averaged on one busy
// processor under the sanitizers takes many seconds.
bool WaitFor(const std::function<bool()>& pred)
{
    return QTest::qWaitFor(pred, 60000);
}

std::string Extent(const QSize& size)
{
    return std::to_string(size.width()) + " × " + std::to_string(size.height());
}

// The view as it shows, in pixels of the screen, and where in it the fitted picture is.
QImage Shown(QWidget* view, const QSize& picture, QRect* place)
{
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    *place = QRect(QPoint(0, 0), picture.scaled(shown.size(), Qt::KeepAspectRatio));
    place->moveCenter(shown.rect().center());
    return shown;
}

// The darkest and the lightest grey shown of a fitted picture, but for its edges, which may be
// split with the background.
std::pair<int, int> Greys(QWidget* view, const QSize& picture)
{
    QRect place;
    const QImage shown = Shown(view, picture, &place);
    int darkest = 255;
    int lightest = 0;
    for (int y = place.top() + 1; y < place.bottom(); ++y) {
        for (int x = place.left() + 1; x < place.right(); ++x) {
            darkest = std::min(darkest, qGray(shown.pixel(x, y)));
            lightest = std::max(lightest, qGray(shown.pixel(x, y)));
        }
    }
    return {darkest, lightest};
}

class PictureViewTest : public ::testing::Test
{
protected:
    PictureViewTest()
    {
        m_window.resize(400, 300);
        m_window.show();
    }

    // Opens picture, saved as a PNG file, in the window; the view, or null.
    QWidget* Open(const QImage& picture)
    {
        const QString path = m_folder.filePath(QStringLiteral("picture.png"));
        EXPECT_TRUE(picture.save(path));
        EXPECT_EQ(m_window.OpenFile(path), QString());
        return m_window.findChild<QWidget*>(QStringLiteral("imageView"));
    }

    QTemporaryDir m_folder;
    Kaleon::WorkspaceWindow m_window{nullptr, nullptr};
};

TEST_F(PictureViewTest, FittedDetailFinerThanAPixelShowsAsItsAverage)
{
    struct Case
    {
        const char* fault;
        QImage::Format format;
        QSize size;
    };
    const QSize size(2401, 1799);
    const Case cases[] = {
        {"sampled, not averaged: the pattern shows as coarse stripes", QImage::Format_RGB32, size},
        {"a grey picture not averaged", QImage::Format_Grayscale8, size},
        {"a picture of two colours not averaged", QImage::Format_Mono, size},
        {"a 16-bit picture not averaged", QImage::Format_RGBX64, size},
        {"a picture with an alpha channel not averaged", QImage::Format_ARGB32, size},
        {"a large picture, averaged on a worker, not shown once it is done", QImage::Format_RGB32, {4801, 3601}},
    };
    // Small enough that every pixel of the screen averages many pixels of the picture, also at
    // a scale of 2.
    m_window.resize(200, 150);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const QImage board = Checkerboard(c.size);
        QWidget* view = Open(board.convertToFormat(c.format, Qt::ThresholdDither));
        ASSERT_NE(view, nullptr);
        SCOPED_TRACE("at a scale of " + std::to_string(view->devicePixelRatioF()));
        std::pair<int, int> greys;
        const auto evenGrey = [&] {
            greys = Greys(view, board.size());
            return greys.first >= 123 && greys.second <= 132;
        };
        EXPECT_TRUE(WaitFor(evenGrey))
            << "an even grey, half black and half white, not " << greys.first << " to " << greys.second;
    }
}

TEST_F(PictureViewTest, AFittedPhotoUsesEveryPixelOfTheScreen)
{
    const QImage photo = Noise({1600, 1200});
    QWidget* view = Open(photo);
    ASSERT_NE(view, nullptr);
    SCOPED_TRACE("at a scale of " + std::to_string(view->devicePixelRatioF()));
    QRect place;
    const QImage shown = Shown(view, photo.size(), &place);
    ASSERT_LT(place.width(), photo.width()) << "scaled down";
    const QRect inside = place.adjusted(1, 1, -1, -1);
    // Rows or columns drawn twice: the photo was scaled to the widget's units, then by the scale.
    int sameRows = 0;
    for (int y = inside.top(); y < inside.bottom(); ++y) {
        bool same = true;
        for (int x = inside.left(); same && x <= inside.right(); ++x)
            same = shown.pixel(x, y) == shown.pixel(x, y + 1);
        sameRows += same ? 1 : 0;
    }
    int sameColumns = 0;
    for (int x = inside.left(); x < inside.right(); ++x) {
        bool same = true;
        for (int y = inside.top(); same && y <= inside.bottom(); ++y)
            same = shown.pixel(x, y) == shown.pixel(x + 1, y);
        sameColumns += same ? 1 : 0;
    }
    EXPECT_EQ(sameRows, 0) << "of " << inside.height() << " rows";
    EXPECT_EQ(sameColumns, 0) << "of " << inside.width() << " columns";
}

TEST_F(PictureViewTest, ActualSizeShowsOnePicturePixelOnEachPixelOfTheScreen)
{
    const QImage board = Checkerboard({1201, 1001});
    QWidget* view = Open(board);
    ASSERT_NE(view, nullptr);
    const qreal ratio = view->devicePixelRatioF();
    SCOPED_TRACE("at a scale of " + std::to_string(ratio));
    m_window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
    // The full-size pixels come from a worker; painted, the view asks for them.
    ASSERT_TRUE(TestSupport::WaitUntil([view] {
        (void)view->grab();
        return static_cast<Kaleon::PictureView*>(view)->IsFinal();
    }));

    auto* area = m_window.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    // The picture takes as many of the widget's units as it needs pixels of the screen.
    EXPECT_EQ(area->horizontalScrollBar()->maximum(),
              int(std::ceil(board.width() / ratio)) - area->viewport()->width());
    EXPECT_EQ(area->verticalScrollBar()->maximum(),
              int(std::ceil(board.height() / ratio)) - area->viewport()->height());

    for (const int scrolled : {0, 1, 77}) {
        SCOPED_TRACE("scrolled by " + std::to_string(scrolled));
        area->horizontalScrollBar()->setValue(scrolled);
        area->verticalScrollBar()->setValue(scrolled);
        const QImage shown = area->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_LT(shown.width(), board.width()) << "the picture covers the view";
        // A pixel like its neighbour: a picture pixel repeated, or two blended.
        int repeated = 0;
        for (int y = 0; y + 1 < shown.height(); ++y) {
            for (int x = 0; x + 1 < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                if ((pixel != qRgb(0, 0, 0) && pixel != qRgb(255, 255, 255)) || pixel == shown.pixel(x + 1, y) ||
                    pixel == shown.pixel(x, y + 1))
                    ++repeated;
            }
        }
        EXPECT_EQ(repeated, 0) << "of " << Extent(shown.size()) << " pixels";
    }
}

TEST(PictureViewFitTest, TheCopyKeptForFittingIsAveraged)
{
    // One white pixel in five, across and down, averaging to a grey of 51; at a whole fraction
    // of its size a sampling hits the same pixel of every five each time, black or white.
    QImage pattern(1000, 750, QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pattern.scanLine(y));
        for (int x = 0; x < pattern.width(); ++x)
            line[x] = (x + 2 * y) % 5 == 0 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    Kaleon::PictureWork work;
    Kaleon::PictureView view([](const QByteArray&, const std::atomic<bool>*, QString*) { return QImage(); }, work,
                             nullptr);
    // The picture is over four times the area of twice this screen: it keeps a copy of 200 × 150,
    // and any size the view takes is averaged from that.
    view.AssumeScreen({100, 75});
    view.resize(160, 120);
    view.show();
    view.SetPicture(pattern, {}, "png");
    const auto settled = [&view] {
        view.repaint();
        return view.IsFinal();
    };
    ASSERT_TRUE(WaitFor(settled));
    const auto [darkest, lightest] = Greys(&view, pattern.size());
    EXPECT_TRUE(darkest >= 50 && lightest <= 52)
        << "a grey of 51, a fifth of white, not " << darkest << " to " << lightest
        << ": the copy for fitting was sampled, not averaged";
}

TEST(AreaAveragedTest, ThePixelsDoNotDependOnTheBandsTheRowsAreSharedOutIn)
{
    const QImage photo = Noise({1203, 901});
    // No count of bands tried divides its 299 rows.
    const QSize size(401, 299);
    const QImage oneBand = Kaleon::AreaAveragedInBands(photo, size, {}, 1);
    ASSERT_EQ(oneBand.size(), size);
    const auto row = [](const QImage& image, int y) {
        return QByteArray(reinterpret_cast<const char*>(image.constScanLine(y)), image.width() * 4);
    };
    for (const int bands : {2, 3, 4, 7}) {
        SCOPED_TRACE(std::to_string(bands) + " bands");
        const QImage banded = Kaleon::AreaAveragedInBands(photo, size, {}, bands);
        ASSERT_EQ(banded.size(), size);
        // Bands that leave rows out leave the last ones.
        EXPECT_TRUE(row(banded, size.height() - 1) == row(oneBand, size.height() - 1)) << "the last row left unmade";
        int differing = 0;
        for (int y = 0; y < size.height(); ++y)
            differing += row(banded, y) == row(oneBand, y) ? 0 : 1;
        EXPECT_EQ(differing, 0) << "of " << size.height() << " rows";
    }
}

// Decodes as the window does, counting the calls made on the GUI thread and on workers.
struct CountingDecoder
{
    QImage operator()(const QByteArray& encoded, const std::atomic<bool>*, QString*) const
    {
        ++(QThread::currentThread() == qApp->thread() ? *onGuiThread : *onWorkers);
        return QImage::fromData(encoded).convertToFormat(QImage::Format_RGB32);
    }
    std::shared_ptr<std::atomic<int>> onGuiThread = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> onWorkers = std::make_shared<std::atomic<int>>(0);
};

TEST(PictureViewDecodeTest, APictureIsDecodedAgainOnlyOnWorkersAndOncePerChange)
{
    const QImage photo = Noise({1200, 900});
    QByteArray encoded;
    {
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(photo.save(&buffer, "JPEG", 90));
    }
    const CountingDecoder decoder;
    Kaleon::PictureWork work;
    Kaleon::PictureView view(decoder, work, nullptr);
    view.resize(400, 300);
    view.show();
    view.SetPicture(QImage::fromData(encoded).convertToFormat(QImage::Format_RGB32), encoded, "jpeg");
    const auto settled = [&view] {
        view.repaint();
        return view.IsFinal();
    };
    ASSERT_TRUE(WaitFor(settled));
    struct Case
    {
        const char* fault;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a resize decodes again on the GUI thread", [&view] { view.resize(300, 200); }},
        {"actual size decodes again on the GUI thread",
         [&view] {
             view.fit = false;
             view.resize(view.ActualSize());
         }},
    };
    int decodes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The full-size pixels are let go a second after their last use.
        ASSERT_TRUE(WaitFor([&view] { return view.FullAtHand().isNull(); }));
        c.change();
        view.repaint();
        EXPECT_EQ(decoder.onGuiThread->load(), 0);
        ASSERT_TRUE(WaitFor(settled));
        EXPECT_EQ(decoder.onWorkers->load(), ++decodes) << "decoded more than once";
    }
    view.fit = true;
    view.resize(400, 300);
    ASSERT_TRUE(WaitFor(settled));
    EXPECT_EQ(decoder.onGuiThread->load() + decoder.onWorkers->load(), decodes)
        << "fitted again from the full-size pixels shown, not decoded again";
}

} // namespace
