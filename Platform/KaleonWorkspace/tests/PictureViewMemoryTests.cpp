// What the picture view holds once a picture shows, and what it waits for: the pixels a picture was
// opened with are let go once it is fitted, when its bytes give them again, and the view never
// waits for full-size pixels it has at hand, nor goes on making them for a closed window.

#include "MemoryAnswer.h"
#include "TestPictures.h"
#include "TestSupport.h"

#include "PictureView_p.h"

#include "Kaleon/IWorkspaceWindow.h"
#include "Kaleon/WorkspaceWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace PictureViewMemory {

using TestSupport::Gradient;

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

QImage Decode(const QByteArray& encoded, const std::atomic<bool>* = nullptr, QString* = nullptr)
{
    return QImage::fromData(encoded).convertToFormat(QImage::Format_RGB32);
}

// Whether the view shows what it is meant to at its size, painted first whether or not its window
// is exposed yet: the paint asks for what it lacks.
bool Settled(Kaleon::PictureView& view)
{
    (void)view.grab();
    return view.IsFinal();
}

// A copy of a picture whose pixels tell when the last image sharing them lets them go.
class WatchedPixels
{
public:
    explicit WatchedPixels(const QImage& picture)
        : m_bytes(new uchar[std::size_t(picture.sizeInBytes())]),
          m_image(m_bytes, picture.width(), picture.height(), picture.bytesPerLine(), picture.format(), &Free, this)
    {
        std::copy_n(picture.constBits(), picture.sizeInBytes(), m_bytes);
    }
    WatchedPixels(const WatchedPixels&) = delete;
    WatchedPixels& operator=(const WatchedPixels&) = delete;
    // Pixels still held when the test ends go with it.
    ~WatchedPixels()
    {
        if (!m_freed.load())
            m_image = QImage();
    }

    // The image, once: the caller's copy is the first holder.
    QImage Take() { return std::move(m_image); }
    bool Freed() const { return m_freed.load(); }

private:
    static void Free(void* info)
    {
        auto* self = static_cast<WatchedPixels*>(info);
        delete[] self->m_bytes;
        self->m_freed.store(true);
    }

    uchar* const m_bytes;
    QImage m_image;
    std::atomic<bool> m_freed{false};
};

TEST(PictureViewMemoryTest, TheFirstFitLetsThePixelsGoWhenTheBytesGiveThemAgain)
{
    const QImage photo = Gradient({1200, 900});
    struct Case
    {
        const char* fault;
        bool bytesKept;
        bool freed;
    };
    const Case cases[] = {
        // The start-up's peak then holds the picture twice: full size and fitted.
        {"the full-size pixels are kept after the fit though bytes give them again", true, true},
        {"the pixels are let go though no bytes give them again", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        WatchedPixels pixels(photo);
        Kaleon::PictureWork work;
        Kaleon::PictureView view(Decode, work, nullptr);
        view.resize(400, 300);
        view.show();
        view.SetPicture(pixels.Take(), c.bytesKept ? Png(photo) : QByteArray(), "png");
        ASSERT_TRUE(TestSupport::WaitUntil([&view] { return Settled(view); }));
        // Not waited for: the view keeps full-size pixels a second after their last use.
        EXPECT_EQ(pixels.Freed(), c.freed);
        EXPECT_EQ(view.FullAtHand().isNull(), c.freed);
    }
}

// Decodes once the test lets it, counting its calls.
struct HeldDecoder
{
    QImage operator()(const QByteArray& encoded, const std::atomic<bool>*, QString*) const
    {
        ++*calls;
        released.wait_for(std::chrono::seconds(10));
        return Decode(encoded);
    }
    std::shared_future<void> released;
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
};

TEST(PictureViewMemoryTest, PixelsAtHandNeverMakeTheViewWait)
{
    const QImage photo = Gradient({1200, 900});
    std::promise<void> release;
    HeldDecoder decoder{release.get_future().share()};
    Kaleon::PictureWork work;
    Kaleon::PictureView view(decoder, work, nullptr);
    const auto settled = [&view] { return Settled(view); };
    view.resize(400, 300);
    view.show();
    view.SetPicture(photo, Png(photo), "png");
    ASSERT_TRUE(TestSupport::WaitUntil(settled));
    bool waited = false;
    view.SetWaitChanged([&] { waited = waited || view.WaitsForFull(); });

    // Fitted to a new size from pixels decoded again, and asked for at its own size meanwhile.
    view.resize(300, 200);
    ASSERT_FALSE(Settled(view));
    view.fit = false;
    view.resize(view.ActualSize());
    ASSERT_FALSE(Settled(view));
    release.set_value();
    ASSERT_TRUE(TestSupport::WaitUntil(settled));

    EXPECT_FALSE(waited) << "waited for a job to make full-size pixels it had";
    EXPECT_EQ(decoder.calls->load(), 1);
    EXPECT_EQ(view.FullAtHand().size(), photo.size());
}

// Decodes nothing until its job is given up, or the test ends; tells whether it saw its job given up.
struct UntilGivenUp
{
    QImage operator()(const QByteArray&, const std::atomic<bool>* abandoned, QString*) const
    {
        ++*calls;
        while (!(abandoned != nullptr && abandoned->load()) && !ended->load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawGivenUp->store(abandoned != nullptr && abandoned->load());
        return {};
    }
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> sawGivenUp = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
};

TEST(PictureViewMemoryTest, AFitGivenUpIsToldToStop)
{
    const QImage photo = Gradient({1200, 900});
    struct Case
    {
        const char* fault;
        std::function<void(Kaleon::PictureView&)> giveUp;
    };
    const Case cases[] = {
        {"a closed window's fit decodes on", [](Kaleon::PictureView& view) { view.GiveUpMaking(); }},
        {"the fit of the picture before decodes on",
         [&photo](Kaleon::PictureView& view) { view.SetPicture(photo, QByteArray(), "png"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        UntilGivenUp decoder;
        Kaleon::PictureWork work;
        QWidget frame;
        Kaleon::PictureView view(decoder, work, &frame);
        view.resize(400, 300);
        frame.show();
        view.SetPicture(photo, Png(photo), "png");
        ASSERT_TRUE(TestSupport::WaitUntil([&view] { return Settled(view); }));
        // Fitted anew from the full-size pixels, which the first fit let go.
        view.resize(300, 200);
        (void)view.grab();
        ASSERT_TRUE(TestSupport::WaitUntil([&decoder] { return decoder.calls->load() == 1; }));
        c.giveUp(view);
        EXPECT_TRUE(QTest::qWaitFor([&decoder] { return decoder.sawGivenUp->load(); }, 10000));
        decoder.ended->store(true);
    }
}

TEST(PictureViewMemoryTest, ActualSizeAskedDuringTheFirstFitUsesThePixelsTheFitHas)
{
    const QImage photo = Gradient({1200, 900});
    auto calls = std::make_shared<std::atomic<int>>(0);
    Kaleon::PictureWork work;
    QWidget frame;
    Kaleon::PictureView view(
        [calls](const QByteArray& encoded, const std::atomic<bool>*, QString*) {
            ++*calls;
            return Decode(encoded);
        },
        work, &frame);
    view.resize(400, 300);
    frame.show();
    view.SetPicture(photo, Png(photo), "png");
    // At its own size before the first fit's result can come: that comes through the event loop.
    view.fit = false;
    view.resize(view.ActualSize());
    ASSERT_FALSE(Settled(view));
    ASSERT_TRUE(TestSupport::WaitUntil([&view] { return Settled(view); }));
    EXPECT_EQ(calls->load(), 0) << "the photo was decoded again";
    EXPECT_EQ(view.FullAtHand().size(), photo.size());
}

TEST(PictureViewMemoryTest, FullSizePixelsThatCannotBeHadAreSaidToBeAndNotAskedForAtEveryPaint)
{
    const QImage photo = Gradient({1200, 900});
    auto calls = std::make_shared<std::atomic<int>>(0);
    Kaleon::PictureWork work;
    QWidget frame;
    Kaleon::PictureView view(
        [calls](const QByteArray&, const std::atomic<bool>*, QString* error) {
            ++*calls;
            *error = QStringLiteral("there is not enough memory to open it.");
            return QImage();
        },
        work, &frame);
    std::vector<QString> refusals;
    view.SetFullRefused([&refusals](const QString& reason) { refusals.push_back(reason); });
    view.resize(400, 300);
    frame.show();
    view.SetPicture(photo, Png(photo), "png");
    ASSERT_TRUE(TestSupport::WaitUntil([&view] { return Settled(view); }));
    const QImage fitted = view.grab().toImage();

    view.fit = false;
    view.resize(view.ActualSize());
    (void)view.grab();
    ASSERT_TRUE(TestSupport::WaitUntil([&refusals] { return !refusals.empty(); }));
    EXPECT_EQ(refusals, std::vector<QString>{QStringLiteral("there is not enough memory to open it.")});
    EXPECT_FALSE(view.WaitsForFull());
    // Until its caller fits it again.
    for (int i = 0; i < 3; ++i) {
        (void)view.grab();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(calls->load(), 1) << "asked again at a paint";

    view.fit = true;
    view.resize(400, 300);
    ASSERT_TRUE(TestSupport::WaitUntil([&view] { return Settled(view); }));
    EXPECT_TRUE(view.grab().toImage() == fitted);
    // Asked for once more: the person may have freed memory since.
    view.fit = false;
    view.resize(view.ActualSize());
    (void)view.grab();
    EXPECT_TRUE(TestSupport::WaitUntil([&refusals] { return refusals.size() == 2; }));
    EXPECT_EQ(calls->load(), 2);
}

// A fit refused for memory: the view shows the last picture it made at that picture's own size,
// never stretched to pass for the photo, or says it cannot show it where it made none; and it makes
// the picture once asked again, memory given back.
TEST(PictureViewMemoryTest, AFitRefusedForMemoryShowsNothingStretchedAndIsMadeOnceAskedAgain)
{
    const QImage photo = Gradient({1200, 900});
    Kaleon::PictureWork work;
    QWidget frame;
    // The photo's bytes, which the view decodes again for a new size once it has let its pixels go.
    Kaleon::PictureView view(Decode, work, &frame);
    view.SetLackingText(QStringLiteral("There is not enough memory to show it now."));
    view.resize(200, 150);
    frame.show();
    view.SetPicture(photo, Png(photo), "png");
    ASSERT_TRUE(TestSupport::WaitUntil([&view] { return Settled(view); }));
    const QRgb background = view.palette().color(QPalette::Dark).rgb();
    {
        const TestSupport::MemoryAnswer memory(1 << 20);
        view.resize(400, 300);
        ASSERT_TRUE(TestSupport::WaitUntil([&view] {
            (void)view.grab();
            return view.Lacks();
        }));
        // The 200 × 150 copy in the middle of 400 × 300, the area around it the background's.
        const QImage seen = view.grab().toImage();
        EXPECT_EQ(seen.pixel(20, 150), background) << "the smaller copy stretched over the view";
        EXPECT_NE(seen.pixel(200, 150), background) << "the last copy not shown";
        (void)view.grab();
        EXPECT_TRUE(view.Lacks()) << "asked again at a paint, memory still lacking";
    }
    view.AskAgain();
    ASSERT_TRUE(TestSupport::WaitUntil([&view] { return Settled(view) && !view.Lacks(); }))
        << "not made once asked again";
    EXPECT_NE(view.grab().toImage().pixel(20, 150), background);

    // A picture shown for the first time, with nothing made yet: the view says why it is blank.
    {
        const TestSupport::MemoryAnswer memory(1 << 20);
        view.SetPicture(photo.size(), Png(photo), "png");
        ASSERT_TRUE(TestSupport::WaitUntil([&view] {
            (void)view.grab();
            return view.Lacks();
        }));
        const QImage seen = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        bool flat = true;
        for (int y = 0; y < seen.height() && flat; ++y) {
            for (int x = 0; x < seen.width() && flat; ++x)
                flat = seen.pixel(x, y) == background;
        }
        EXPECT_FALSE(flat) << "a flat area, and no word";
    }
    view.AskAgain();
    EXPECT_TRUE(TestSupport::WaitUntil([&view] { return Settled(view) && !view.Lacks(); }));
}

TEST(PictureViewMemoryTest, AClosedWindowStopsMakingThePixelsAndMakesThemWhenShownAgain)
{
    const QImage photo = Gradient({1200, 900});
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(path));
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    window.resize(400, 300);
    window.show();
    ASSERT_EQ(window.OpenFile(path), QString());
    auto* view = static_cast<Kaleon::PictureView*>(window.findChild<QWidget*>(QStringLiteral("imageView")));
    ASSERT_NE(view, nullptr);
    const auto settled = [view] { return Settled(*view); };
    ASSERT_TRUE(TestSupport::WaitUntil(settled));

    window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
    ASSERT_FALSE(Settled(*view));
    ASSERT_TRUE(view->WaitsForFull()) << "the full-size pixels were at hand after the fit";
    window.hide();
    EXPECT_FALSE(view->WaitsForFull()) << "a closed window goes on making the full-size pixels";
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("openBusyIndicator")), nullptr);

    window.show();
    ASSERT_TRUE(TestSupport::WaitUntil(settled));
    EXPECT_EQ(view->FullAtHand().size(), photo.size()) << "at its own size";
}

} // namespace PictureViewMemory
