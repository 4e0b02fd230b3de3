// A photo the process has not the memory to decode: refused before its memory is taken, as the
// kernel would end the editor once it used it, the window going on with the next photo; and the
// pixels of a photo shown that cannot be decoded again at full size, for Save As, Print and Actual
// Size, said to lack memory where they are asked for.

#include "DialogAnswer.h"
#include "JpegPictures.h"
#include "MemoryAnswer.h"
#include "TestPictures.h"
#include "TestSupport.h"

#include "JpegDecoder_p.h"
#include "PicturePrint_p.h"
#include "PictureView_p.h"
#include "PictureWriter_p.h"
#include "Util/MemoryBudget.h"

#include "Kaleon/IWorkspaceWindow.h"
#include "Kaleon/WorkspaceWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QColor>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QPageSize>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <functional>
#include <string>
#include <vector>


namespace MemoryRefusal {

using TestSupport::DialogAnswers;
using TestSupport::Gradient;
using TestSupport::WaitUntil;

constexpr quint64 GiB = quint64(1) << 30;
constexpr quint64 kMiB = quint64(1) << 20;

// A 20000 × 20000 picture of one colour, arithmetic-coded and progressive, in a few hundred bytes:
// a 16 × 16 one whose frame declares that size, which the arithmetic decoder would fill in. Its
// decode costs its rows (1.6 GB) and libjpeg's coefficients of the whole picture (1.2 GB).
QByteArray VastJpeg()
{
    QImage flat(16, 16, QImage::Format_RGB32);
    flat.fill(QColor(128, 128, 128));
    QByteArray jpeg = TestSupport::LibjpegEncoded(flat, {"arithmetic progressive", true, 0, true});
    // The frame: marker (2), length (2), precision (1), then height and width, big-endian.
    const int frame = jpeg.indexOf(QByteArray("\xFF\xCA", 2));
    EXPECT_GT(frame, 0);
    const char declared[4] = {char(20000 >> 8), char(20000 & 0xFF), char(20000 >> 8), char(20000 & 0xFF)};
    return jpeg.replace(frame + 5, 4, declared, 4);
}

// Whether the view shows its picture fitted, the pixels it was read with let go: the full-size
// ones are decoded again when asked for.
bool Fitted(Kaleon::PictureView& view)
{
    (void)view.grab();
    return view.IsFinal() && view.FullAtHand().isNull();
}

// The window shown with photo opened in it and fitted; its view, null when that failed.
Kaleon::PictureView* OpenFitted(Kaleon::WorkspaceWindow& window, const QString& photo)
{
    window.resize(320, 240);
    window.show();
    if (!window.OpenFile(photo).isEmpty())
        return nullptr;
    auto* view = static_cast<Kaleon::PictureView*>(window.findChild<QWidget*>(QStringLiteral("imageView")));
    return view != nullptr && WaitUntil([view] { return Fitted(*view); }) ? view : nullptr;
}

class MemoryRefusalTest : public ::testing::Test
{
protected:
    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return file.fileName();
    }

    // The test's photo; in Adobe RGB where managed, whose colours the window converts for the
    // screen, so that a save decodes it again in its own colours rather than share the window's.
    QString WritePhoto(const QString& name, bool managed = false) const
    {
        QImage photo = Gradient(kPhoto);
        if (managed)
            photo.setColorSpace(QColorSpace(QColorSpace::AdobeRgb));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(QImageWriter(&buffer, "jpeg").write(photo));
        return Write(name, jpeg);
    }

    // Shaded smoothly across, so that its PNG is small beside its pixels: what a save holds
    // besides its decode stays small.
    static QImage Shading(const QSize& size)
    {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(), 128);
        }
        return image;
    }

    QString WriteLargePhoto(const QSize& size) const
    {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(QImageWriter(&buffer, "jpeg").write(Shading(size)));
        return Write(QStringLiteral("large.jpg"), jpeg);
    }

    static constexpr QSize kPhoto{800, 600};
    QTemporaryDir m_folder;
};

TEST_F(MemoryRefusalTest, APhotoWhoseDecodeTheMemoryCannotHoldIsRefusedAndTheNextOneOpensOnEveryRoute)
{
    const QString vast = Write(QStringLiteral("vast.jpg"), VastJpeg());
    ASSERT_LT(QFileInfo(vast).size(), 1000);
    const QString photo = WritePhoto(QStringLiteral("photo.jpg"));
    // As under a memory cgroup of 2 GiB (systemd's MemoryMax, a container): the picture's rows
    // alone would fit.
    const TestSupport::MemoryAnswer memory(2 * GiB);
    struct Case
    {
        const char* route;
        std::function<QString(Kaleon::WorkspaceWindow&, const QString&)> open;
    };
    const Case cases[] = {
        {"OpenFile", [](Kaleon::WorkspaceWindow& window, const QString& path) { return window.OpenFile(path); }},
        {"BeginOpen (File > Open, the command line)",
         [](Kaleon::WorkspaceWindow& window, const QString& path) {
             QSignalSpy ended(&window, &Kaleon::WorkspaceWindow::openEnded);
             window.BeginOpen(QFile::encodeName(path));
             if (!WaitUntil([&ended] { return !ended.isEmpty(); }))
                 return QStringLiteral("never ended");
             return ended.first().at(1).toString();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        window.resize(320, 240);
        window.show();
        EXPECT_EQ(c.open(window, vast).toStdString(),
                  "\"vast.jpg\" cannot be opened: there is not enough memory to open it.");
        EXPECT_EQ(c.open(window, photo).toStdString(), "");
        EXPECT_EQ(window.ImageSize(), kPhoto);
    }
}

TEST_F(MemoryRefusalTest, FullSizePixelsThatMemoryCannotHoldAreSaidToLackItOnEveryRoute)
{
    const QString photo = WritePhoto(QStringLiteral("photo.jpg"));
    struct Case
    {
        const char* fault;
        // Asks for the full-size pixels; what the window then says.
        std::function<QString(Kaleon::WorkspaceWindow&)> ask;
        std::string said;
    };
    const Case cases[] = {
        {"Save As says the picture cannot be read",
         [this](Kaleon::WorkspaceWindow& window) {
             const QString path = m_folder.filePath(QStringLiteral("out.png"));
             const QString error = window.SaveFile(path);
             EXPECT_FALSE(QFileInfo::exists(path));
             return error;
         },
         "\"out.png\" cannot be saved: there is not enough memory to save it. Nothing was written: a file of that "
         "name is as it was."},
        {"Print says the photo cannot be opened",
         [this](Kaleon::WorkspaceWindow& window) {
             const QString pdf = m_folder.filePath(QStringLiteral("printed.pdf"));
             QString said;
             DialogAnswers answers({[&pdf](QDialog& dialog) {
                                        QPrinter& printer = *static_cast<QPrintDialog&>(dialog).printer();
                                        dialog.accept();
                                        printer.setOutputFormat(QPrinter::PdfFormat);
                                        printer.setOutputFileName(pdf);
                                    },
                                    DialogAnswers::Press(QMessageBox::Ok, &said)});
             window.OnPrintClicked();
             EXPECT_TRUE(WaitUntil([&answers, &window] {
                 return answers.Answered() == 2 && !window.IsSavingOrPrinting();
             }));
             return said;
         },
         "\"photo.jpg\" cannot be printed: there is not enough memory to print it. Nothing was printed."},
        {"Actual Size shows the fitted copy stretched without a word, or says it cannot open the photo",
         [](Kaleon::WorkspaceWindow& window) {
             QString said;
             DialogAnswers answers({DialogAnswers::Press(QMessageBox::Ok, &said)});
             window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
             EXPECT_TRUE(WaitUntil([&answers] { return answers.Answered() == 1; }));
             EXPECT_TRUE(window.IsFitToWindow()) << "left at actual size";
             return said;
         },
         "\"photo.jpg\" cannot be shown at its actual size: there is not enough memory for all its pixels."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        Kaleon::PictureView* view = OpenFitted(window, photo);
        ASSERT_NE(view, nullptr);
        const auto fitted = [view] { return Fitted(*view); };
        {
            const TestSupport::MemoryAnswer memory(1 << 20);
            EXPECT_EQ(c.ask(window).toStdString(), c.said);
        }
        // What shows is the picture fitted to the view, whatever was asked.
        ASSERT_TRUE(WaitUntil(fitted));
        EXPECT_EQ(view->size(), window.findChild<QScrollArea*>(QStringLiteral("pictureArea"))->viewport()->size());
    }
}

// A picture written anew is read back for the window. When memory lacks for that, the window is
// the new file's where its bytes are kept, and shows its picture once memory is given back,
// saying meanwhile that it cannot; where they are not kept, the window stays the file it was, as
// its name over the old picture would mislead.
TEST_F(MemoryRefusalTest, AFileWrittenThatCannotBeReadBackIsShownOnceMemoryIsGivenBack)
{
    struct Case
    {
        const char* fault;
        QString photo;
        QSize size;
        QString output;
        // The window is the output's once written, and shows it once memory is given back.
        bool becomesTheFile;
    };
    const Case cases[] = {
        {"the window left the picture it was though the file's bytes give it", WritePhoto(QStringLiteral("photo.jpg")),
         kPhoto, QStringLiteral("out.png"), true},
        // A JPEG's headers outweigh the pixels of a picture this small.
        {"the window bore the new name over the old picture",
         Write(QStringLiteral("tiny.png"), TestSupport::Encoded(Gradient(QSize(4, 4)), "png")), QSize(4, 4),
         QStringLiteral("out.jpg"), false},
    };
    std::atomic<bool> readingBack{false};
    Kaleon::WatchSaveSteps([&readingBack](Kaleon::SaveStep step) {
        if (step == Kaleon::SaveStep::ReadBack)
            readingBack = true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        readingBack = false;
        const TestSupport::MemoryAnswer memory([&readingBack]() -> std::optional<quint64> {
            if (readingBack)
                return 1 << 20;
            return std::nullopt;
        });
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        window.resize(320, 240);
        window.show();
        const QString name = QFileInfo(c.photo).fileName();
        ASSERT_EQ(window.OpenFile(c.photo), QString());
        auto* view = static_cast<Kaleon::PictureView*>(window.findChild<QWidget*>(QStringLiteral("imageView")));
        ASSERT_TRUE(WaitUntil([view] {
            (void)view->grab();
            return view->IsFinal();
        }));
        const QString output = m_folder.filePath(c.output);
        QFile::remove(output);
        const QString said = window.SaveFile(output);
        EXPECT_TRUE(QImage(output).size() == c.size) << "the file is not written whole";
        if (!c.becomesTheFile) {
            EXPECT_EQ(said, QStringLiteral("\"%1\" is saved, but the window cannot show it: there is not enough memory "
                                           "to show it.")
                                .arg(c.output));
            EXPECT_EQ(QFileInfo(window.CurrentFilePath()).fileName(), name);
            continue;
        }
        EXPECT_EQ(said.toStdString(), "");
        EXPECT_EQ(QFileInfo(window.CurrentFilePath()).fileName(), c.output);
        EXPECT_EQ(window.ImageSize(), c.size);
        ASSERT_TRUE(WaitUntil([view] {
            (void)view->grab();
            return view->Lacks();
        })) << "the view neither showed the picture nor said it cannot";
        // The words that say so, or the last picture made: not a flat area.
        const QImage seen = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb dark = view->palette().color(QPalette::Dark).rgb();
        bool flat = true;
        for (int y = 0; y < seen.height() && flat; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(seen.constScanLine(y));
            flat = std::all_of(line, line + seen.width(), [dark](QRgb pixel) { return pixel == dark; });
        }
        EXPECT_FALSE(flat) << "a flat area where the picture should be, and no word";
        // Memory given back as another save ends: the picture shows.
        readingBack = false;
        window.BeginSave(m_folder.filePath(QStringLiteral("copy.png")));
        ASSERT_TRUE(WaitUntil([&window] { return !window.IsSavingOrPrinting(); }));
        EXPECT_TRUE(WaitUntil([view] { return Fitted(*view) && !view->Lacks(); })) << "never asked again";
        // The file's own bytes: a copy in its format is the file itself.
        QFile written(output);
        QFile copied(m_folder.filePath(QStringLiteral("copy.png")));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly) && copied.open(QIODevice::ReadOnly));
        EXPECT_TRUE(written.readAll() == copied.readAll());
    }
    Kaleon::WatchSaveSteps({});
}

// The pixels of the test's photo, decoded: its rows, 4 bytes a pixel.
constexpr quint64 kPhotoBytes = 800 * 600 * 4;

TEST_F(MemoryRefusalTest, TheMarginStaysFreeOfAPhotosDecode)
{
    const QString photo = WritePhoto(QStringLiteral("photo.jpg"));
    struct Case
    {
        const char* fault;
        quint64 memory;
        bool opens;
    };
    const Case cases[] = {
        {"a decode let into the margin the rest of the program needs", kPhotoBytes + Util::MemoryBudget::kMargin - 1,
         false},
        {"a decode refused though it fits beside the margin", kPhotoBytes + Util::MemoryBudget::kMargin, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const TestSupport::MemoryAnswer memory(c.memory);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        EXPECT_EQ(window.OpenFile(photo).isEmpty(), c.opens);
        EXPECT_EQ(window.ImageSize().isValid(), c.opens);
    }
}

// Holds the first decode that reaches libjpeg's progress hook there (it has its share of the
// budget by then, and has allocated none of its rows) until let go.
struct DecodeHeld
{
    // Each holds the first decode after it is made.
    DecodeHeld()
    {
        taken = false;
        held = false;
        holding = true;
        Kaleon::SetJpegProgressProbeForTesting(&Probe);
    }
    ~DecodeHeld()
    {
        LetGo();
        Kaleon::SetJpegProgressProbeForTesting(nullptr);
    }
    DecodeHeld(const DecodeHeld&) = delete;
    DecodeHeld& operator=(const DecodeHeld&) = delete;

    static void LetGo() { holding = false; }

    static void Probe(unsigned long)
    {
        bool first = false;
        if (!taken.compare_exchange_strong(first, true))
            return;
        held = true;
        while (holding.load())
            std::this_thread::yield();
    }

    static inline std::atomic<bool> taken{false};
    static inline std::atomic<bool> held{false};
    static inline std::atomic<bool> holding{true};
};

// A save decodes the photo in its own colours while Actual Size asks for its pixels again for the
// screen: each fits alone, the two do not, and the one asked second is refused before it
// allocates, saying why and naming the save; once the save is done its memory is granted again.
TEST_F(MemoryRefusalTest, ActualSizeAskedWhileASaveDecodesIsRefusedUntilTheSaveGivesItsMemoryBack)
{
    const QString photo = WritePhoto(QStringLiteral("photo.jpg"), true);
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    Kaleon::PictureView* view = OpenFitted(window, photo);
    ASSERT_NE(view, nullptr);
    // One decode of the photo fits, and the save's output beside it; two decodes do not.
    const TestSupport::MemoryAnswer memory(Util::MemoryBudget::kMargin + kPhotoBytes * 3 / 2);
    const QString png = m_folder.filePath(QStringLiteral("y.png"));
    QAction* actualSize = window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1];
    {
        const DecodeHeld held;
        window.BeginSave(png);
        ASSERT_TRUE(WaitUntil([] { return DecodeHeld::held.load(); }));
        QString said;
        DialogAnswers answers({DialogAnswers::Press(QMessageBox::Ok, &said)});
        actualSize->trigger();
        ASSERT_TRUE(WaitUntil([&answers] { return answers.Answered() == 1; }));
        EXPECT_EQ(said.toStdString(), "\"photo.jpg\" cannot be shown at its actual size: there is not enough memory "
                                      "for all its pixels. Saving \"y.png\", asked for before it, holds memory: try "
                                      "again once it is done.");
        EXPECT_TRUE(window.IsFitToWindow()) << "left at actual size";
    }
    ASSERT_TRUE(WaitUntil([&window] { return !window.IsSavingOrPrinting(); }));
    EXPECT_EQ(QImage(png).size(), kPhoto) << "the save did not write its file whole";
    // The window fits the picture the save wrote meanwhile, and that fit's shares are allocated or given back.
    EXPECT_TRUE(WaitUntil([] { return Util::MemoryBudget::PendingForTesting() == 0; }))
        << "the save kept a share it no longer uses";
    actualSize->trigger();
    EXPECT_TRUE(WaitUntil([view] {
        (void)view->grab();
        return view->IsFinal() && view->FullAtHand().size() == kPhoto;
    })) << "the memory the save gave back is not granted again";
    EXPECT_FALSE(window.IsFitToWindow());
}

// The save's output and the print's page and paint engine take their shares before they
// allocate: what does not fit writes nothing and says so.
TEST_F(MemoryRefusalTest, ASaveOrPrintWhoseMemoryDoesNotFitWritesNothingAndSaysSo)
{
    QImage photo = Gradient(QSize(1000, 1000));
    // Noise, which PNG cannot make smaller than its pixels: the output outgrows its first share.
    const QImage noise = TestSupport::Noise(QSize(1000, 1000));
    // Fewer pixels than the page's dots: printed as it is, converted by the engine to 32 bits.
    QImage grey(1000, 750, QImage::Format_Grayscale8);
    grey.fill(90);
    // With transparent parts: a JPEG is written from a copy flattened onto white.
    QImage translucent(1000, 1000, QImage::Format_ARGB32);
    translucent.fill(QColor(200, 30, 30, 128));
    const auto save = [this](const QImage& picture, const QString& name, const QByteArray& format = "png") {
        Kaleon::SaveOrder order;
        order.path = m_folder.filePath(name);
        order.format = format;
        order.held = picture;
        const QString error = Kaleon::SavePicture(order, nullptr).error;
        return std::make_pair(error, QFileInfo::exists(order.path));
    };
    const auto print = [this](const QImage& picture, const QString& name) {
        const QString path = m_folder.filePath(name);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // At 1200 dots an inch, a 2000 × 1500 picture is averaged down to the page's 1200 × 900.
        printer.setPageSize(QPageSize(QSizeF(1.0, 1.0), QPageSize::Inch));
        printer.setFullPage(true);
        Kaleon::PictureSource source(nullptr, "encoded",
                                     [](const QByteArray&, const std::atomic<bool>*, QString*) { return QImage(); });
        const std::atomic<bool> abandoned{false};
        const QString error = Kaleon::PrintPicture(printer, picture, source, abandoned);
        return std::make_pair(error, QFileInfo::exists(path));
    };
    const QString unsaved = QStringLiteral("there is not enough memory to save it. Nothing was written: a file of that "
                                           "name is as it was.");
    const QString unprinted = QStringLiteral("there is not enough memory to print it. Nothing was printed.");
    struct Case
    {
        const char* fault;
        std::function<std::pair<QString, bool>()> run;
        // Beyond the margin.
        quint64 memory;
        QString said;
        // The memory drops as the output is written, as a memory group's reading does: the
        // process's own reading would not, where the allocator hands out pages it already holds.
        bool dropping = false;
    };
    std::atomic<quint64> encoded{0};
    Kaleon::WatchEncodedBytes([&encoded](quint64 bytes) { encoded = bytes; });
    const Case cases[] = {
        {"a PNG encoded without its output's share", [&] { return save(photo, QStringLiteral("a.png")); },
         kMiB, "\"a.png\" cannot be saved: " + unsaved},
        {"a PNG's output grown beyond what can be had",
         [&] { return save(noise, QStringLiteral("b.png")); }, 2 * kMiB, "\"b.png\" cannot be saved: " + unsaved, true},
        {"a page copy averaged without its share", [&] { return print(photo.scaled(2000, 1500), "a.pdf"); },
         1200 * 900 * 4 - 1, unprinted},
        {"the paint engine's copy and encoding begun without their share",
         [&] { return print(grey, "b.pdf"); }, 1000 * 750 * 21 / 4 - 1, unprinted},
        {"a print refused though its page and engine fit", [&] { return print(grey, "c.pdf"); },
         1000 * 750 * 21 / 4, QString()},
        // Its flat copy's 4 bytes a pixel beside the output's first 0.4.
        {"a JPEG flattened onto white without its copy's share",
         [&] { return save(translucent, QStringLiteral("a.jpg"), "jpeg"); }, 1000 * 1000 * 44 / 10 - 1,
         "\"a.jpg\" cannot be saved: " + unsaved},
        {"a JPEG with transparency refused though its copy and output fit",
         [&] { return save(translucent, QStringLiteral("b.jpg"), "jpeg"); }, 1000 * 1000 * 44 / 10, QString()},
        // Not averaged on the page: the engine takes its 5/4 and the alpha channel's byte a pixel.
        {"the paint engine's share of a picture's alpha channel not counted",
         [&] { return print(translucent.copy(0, 0, 1000, 750), "d.pdf"); }, 1000 * 750 * 9 / 4 - 1, unprinted},
        {"a print with transparency refused though its engine's share fits",
         [&] { return print(translucent.copy(0, 0, 1000, 750), "e.pdf"); }, 1000 * 750 * 9 / 4, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const quint64 limit = c.memory + Util::MemoryBudget::kMargin;
        encoded = 0;
        const TestSupport::MemoryAnswer memory([limit, dropping = c.dropping, &encoded] {
            return std::optional<quint64>(dropping ? limit - std::min(limit, encoded.load()) : limit);
        });
        const auto [said, written] = c.run();
        EXPECT_EQ(said.toStdString(), c.said.toStdString());
        EXPECT_EQ(written, c.said.isEmpty()) << "a refused save or print left a file, or a granted one none";
    }
    Kaleon::WatchEncodedBytes({});
    EXPECT_EQ(Util::MemoryBudget::PendingForTesting(), 0u);
}

// An output that outgrows its first share is granted what it needs where that fits, though its
// share grown by a quarter at a time would not.
TEST_F(MemoryRefusalTest, AnOutputOutgrowingItsShareIsGrantedWhatFits)
{
    // Noise, whose PNG, 3 bytes a pixel, is twice its first share.
    const QImage noise = TestSupport::Noise(QSize(1000, 1000));
    const QByteArray png = TestSupport::Encoded(noise, "png");
    // What the process may have drops as the output is written, as a memory group's reading does.
    std::atomic<quint64> written{0};
    Kaleon::WatchEncodedBytes([&written](quint64 bytes) { written = bytes; });
    struct Case
    {
        const char* fault;
        // Beyond the margin.
        quint64 memory;
        bool saved;
    };
    const Case cases[] = {
        {"an output refused though what it needs fits", quint64(png.size()) + 128 * 1024, true},
        {"an output grown beyond what can be had", quint64(png.size()) - 128 * 1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        written = 0;
        const quint64 limit = c.memory + Util::MemoryBudget::kMargin;
        const TestSupport::MemoryAnswer memory([limit, &written] { return std::optional<quint64>(limit - written); });
        Kaleon::SaveOrder order;
        order.path = m_folder.filePath(QStringLiteral("noise.png"));
        order.format = "png";
        order.held = noise;
        const QString error = Kaleon::SavePicture(order, nullptr).error;
        EXPECT_EQ(error.isEmpty(), c.saved) << error.toStdString();
        EXPECT_EQ(QFileInfo::exists(order.path), c.saved);
        QFile::remove(order.path);
    }
    Kaleon::WatchEncodedBytes({});
}

// Memory other programs take while work fills its share stops the work, which may no longer have
// the rest, before the process is ended for it: it writes nothing and says so.
TEST_F(MemoryRefusalTest, WorkStopsOnceMemoryIsTakenMeanwhile)
{
    // Noise in its top third: a PNG of several times the bytes between two looks at the memory,
    // within its first share.
    const QImage noise = TestSupport::Noise(QSize(3000, 3000), 1000);
    std::atomic<bool> taken{false};
    struct Case
    {
        const char* fault;
        // Takes the memory once its work is under way; whether the work stopped for it.
        std::function<bool()> stopped;
    };
    const Case cases[] = {
        {"a PNG encoded on into memory taken meanwhile",
         [&] {
             Kaleon::WatchEncodedBytes([&taken](quint64 bytes) {
                 if (bytes > (quint64(1) << 20))
                     taken = true;
             });
             Kaleon::SaveOrder order;
             order.path = m_folder.filePath(QStringLiteral("noise.png"));
             order.format = "png";
             order.held = noise;
             const QString error = Kaleon::SavePicture(order, nullptr).error;
             Kaleon::WatchEncodedBytes({});
             EXPECT_FALSE(QFileInfo::exists(order.path));
             return error == QStringLiteral("\"noise.png\" cannot be saved: there is not enough memory to save it. "
                                            "Nothing was written: a file of that name is as it was.");
         }},
        {"a copy averaged on into memory taken meanwhile",
         [&] {
             // Asked first as the rows begin, once the copy has its share.
             const std::function<bool()> takes = [&taken] {
                 taken = true;
                 return false;
             };
             return Kaleon::AreaAveragedInBands(noise, QSize(1800, 1800), takes, 2).isNull();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        taken = false;
        const TestSupport::MemoryAnswer memory(
            [&taken] { return std::optional<quint64>(taken ? 0 : quint64(1) << 40); });
        EXPECT_TRUE(c.stopped());
    }
    EXPECT_EQ(Util::MemoryBudget::PendingForTesting(), 0u);
}

// At Actual Size the window holds the full-size pixels: a save writes them, where decoding the
// photo again beside them would not fit.
TEST_F(MemoryRefusalTest, ASaveAtActualSizeWritesThePixelsTheWindowHolds)
{
    const QString photo = WritePhoto(QStringLiteral("photo.jpg"));
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    Kaleon::PictureView* view = OpenFitted(window, photo);
    ASSERT_NE(view, nullptr);
    window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
    ASSERT_TRUE(WaitUntil([view] {
        (void)view->grab();
        return view->IsFinal() && view->FullAtHand().size() == kPhoto;
    }));
    const TestSupport::MemoryAnswer memory(Util::MemoryBudget::kMargin + kPhotoBytes / 2);
    const QString png = m_folder.filePath(QStringLiteral("y.png"));
    EXPECT_EQ(window.SaveFile(png).toStdString(), "");
    EXPECT_EQ(QImage(png).size(), kPhoto);
}

} // namespace MemoryRefusal

namespace MemoryRefusal {

// A photo large beside what the process makes resident around the work: 48 MB of pixels, half of
// which is more than the 20 MiB given beside a decode and a half, so that two decodes never fit.
constexpr QSize kLarge(4000, 3000);
constexpr quint64 kLargeBytes = quint64(kLarge.width()) * quint64(kLarge.height()) * 4;
constexpr quint64 kBeside = 20 * kMiB;

// Holds every save at the start of its encoding, before its decode, until let go.
class SaveHeld
{
public:
    SaveHeld()
    {
        Kaleon::WatchSaveSteps([state = m_state](Kaleon::SaveStep step) {
            if (step != Kaleon::SaveStep::Encode)
                return;
            std::unique_lock<std::mutex> lock(state->mutex);
            state->reached = true;
            state->changed.wait_for(lock, std::chrono::seconds(60), [&state] { return state->letGo; });
        });
    }
    ~SaveHeld()
    {
        LetGo();
        Kaleon::WatchSaveSteps({});
    }
    SaveHeld(const SaveHeld&) = delete;
    SaveHeld& operator=(const SaveHeld&) = delete;

    bool Reached() const
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->reached;
    }
    void LetGo()
    {
        const std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->letGo = true;
        m_state->changed.notify_all();
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool reached = false;
        bool letGo = false;
    };
    // Shared with the watch, which a save may still call after the holder is gone.
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// Answers the print dialog printing to pdf, on A4 whatever the machine's locale would choose.
DialogAnswers::Answer PrintTo(const QString& pdf)
{
    return [pdf](QDialog& dialog) {
        QPrinter& printer = *static_cast<QPrintDialog&>(dialog).printer();
        dialog.accept();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
    };
}

// What is asked for first is served first: a save held before its decode, then a save or a print
// queued behind it, then Actual Size. Actual Size must fit beside
// what both claimed when they were asked for, each its whole turn; it is refused, naming the save
// under way, where it does not, and shown where it does.
TEST_F(MemoryRefusalTest, WorkAskedAfterQueuedSavesAndPrintsGivesWayToTheirWholeTurns)
{
    // With an alpha channel: a JPEG of it is written from a copy flattened onto white.
    QImage picture = Gradient(kPhoto).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), 200);
    }
    const QString photo = Write(QStringLiteral("photo.png"), TestSupport::Encoded(picture, "png"));
    const quint64 pixels = quint64(kPhoto.width()) * quint64(kPhoto.height());
    // Its decode: 4 bytes a pixel, and two rows libpng keeps of its own. A save claims its decode
    // (its read-back takes no more) and what its output is expected to take: for a JPEG 0.4 bytes a
    // pixel, with the flattened copy's 4 beside.
    const quint64 decode = 4 * pixels + 2 * 4 * quint64(kPhoto.width());
    const quint64 jpegSave = decode + pixels * 2 / 5 + 4 * pixels;
    QPrinter a4;
    a4.setOutputFormat(QPrinter::PdfFormat);
    a4.setPageSize(QPageSize(QPageSize::A4));
    struct Case
    {
        const char* fault;
        // Queues the work behind the held save, answering a dialog it opens with answers.
        std::function<void(Kaleon::WorkspaceWindow&)> queue;
        quint64 claimed;
        std::deque<DialogAnswers::Answer> dialogs;
    };
    const Case cases[] = {
        // A PNG of the PNG would be its bytes as they are, claiming nothing.
        {"a save's claim made only when its turn comes, or a JPEG of a transparent picture claiming nothing for "
         "its flattened copy",
         [this](Kaleon::WorkspaceWindow& window) { window.BeginSave(m_folder.filePath(QStringLiteral("y2.jpg"))); },
         jpegSave, {}},
        {"a print's claim made without its decode", [](Kaleon::WorkspaceWindow& window) { window.OnPrintClicked(); },
         decode + Kaleon::PrintCost(a4, kPhoto, true), {PrintTo(m_folder.filePath(QStringLiteral("y.pdf")))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        for (const bool fits : {false, true}) {
            SCOPED_TRACE(fits ? "fits" : "a byte short");
            Kaleon::WorkspaceWindow window(nullptr, nullptr);
            Kaleon::PictureView* view = OpenFitted(window, photo);
            ASSERT_NE(view, nullptr);
            QString said;
            std::deque<DialogAnswers::Answer> dialogs = c.dialogs;
            dialogs.push_back(DialogAnswers::Press(QMessageBox::Ok, &said));
            const DialogAnswers answers(std::move(dialogs));
            {
                // The save held first is encoded anew: a PNG of the PNG would be its bytes as they are.
                const TestSupport::MemoryAnswer memory(Util::MemoryBudget::kMargin + jpegSave + c.claimed + decode -
                                                       (fits ? 0 : 1));
                SaveHeld held;
                window.BeginSave(m_folder.filePath(QStringLiteral("y1.jpg")));
                ASSERT_TRUE(WaitUntil([&held] { return held.Reached(); }));
                c.queue(window);
                window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
                ASSERT_TRUE(WaitUntil([&] {
                    (void)view->grab(QRect(0, 0, 16, 16));
                    return !said.isEmpty() || (!window.IsFitToWindow() && view->IsFinal());
                }));
                if (fits) {
                    EXPECT_EQ(said.toStdString(), "") << "refused though it fits beside what they claimed";
                } else {
                    EXPECT_EQ(said.toStdString(),
                              "\"photo.png\" cannot be shown at its actual size: there is not enough memory for all its "
                              "pixels. Saving \"y1.jpg\", asked for before it, holds memory: try again once it is done.");
                }
            }
            ASSERT_TRUE(WaitUntil([&window] { return !window.IsSavingOrPrinting(); }));
        }
    }
}

// Two saves, the second asked while the first is encoded, in memory where each fits alone but not
// the second's decode beside the picture the first read back for the window: the second starts
// once the window has shown that picture and let its pixels go, both files are written whole, and
// the window shows the last one.
TEST_F(MemoryRefusalTest, TwoSavesAskedOneAfterTheOtherAreBothWritten)
{
    const QString photo = WriteLargePhoto(kLarge);
    const quint64 decode = kLargeBytes;
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    Kaleon::PictureView* view = OpenFitted(window, photo);
    ASSERT_NE(view, nullptr);
    const QString first = m_folder.filePath(QStringLiteral("y1.png"));
    const QString second = m_folder.filePath(QStringLiteral("y2.png"));
    QString said;
    const DialogAnswers answers({DialogAnswers::Press(QMessageBox::Ok, &said)});
    {
        // A decode and half a decode more, beside the output's first share and what the window and
        // the libraries make resident meanwhile.
        const TestSupport::ResidentAnswer memory(Util::MemoryBudget::kMargin + decode * 3 / 2 + kBeside);
        {
            SaveHeld held;
            window.BeginSave(first);
            ASSERT_TRUE(WaitUntil([&held] { return held.Reached(); }));
            window.BeginSave(second);
        }
        // Within the test's own bound, so that a stalled save is named here.
        ASSERT_TRUE(WaitUntil([&window] { return !window.IsSavingOrPrinting(); }, 100000));
        EXPECT_EQ(said.toStdString(), "") << "a save refused";
        EXPECT_EQ(QImage(first).size(), kLarge) << "the first PNG is not whole";
        EXPECT_EQ(QImage(second).size(), kLarge) << "the second PNG is not whole";
        EXPECT_TRUE(WaitUntil([view] { return Fitted(*view) && !view->Lacks(); }))
            << "the window does not show the picture";
    }
    EXPECT_EQ(window.CurrentFilePath(), second);
}

// Save As asked while Actual Size still decodes the photo takes the pixels of that decode, once
// it is done, rather than decoding them again beside it where two decodes do not fit.
TEST_F(MemoryRefusalTest, ASaveAskedWhileActualSizeDecodesTakesItsPixels)
{
    const QString photo = WriteLargePhoto(kLarge);
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    Kaleon::PictureView* view = OpenFitted(window, photo);
    ASSERT_NE(view, nullptr);
    const QString png = m_folder.filePath(QStringLiteral("y.png"));
    QString said;
    const DialogAnswers answers({DialogAnswers::Press(QMessageBox::Ok, &said)});
    {
        const TestSupport::ResidentAnswer memory(Util::MemoryBudget::kMargin + kLargeBytes * 3 / 2 + kBeside);
        const DecodeHeld held;
        window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
        ASSERT_TRUE(WaitUntil([] { return DecodeHeld::held.load(); }));
        window.BeginSave(png);
        DecodeHeld::LetGo();
        ASSERT_TRUE(WaitUntil([&window] { return !window.IsSavingOrPrinting(); }));
    }
    EXPECT_EQ(said.toStdString(), "");
    EXPECT_EQ(QImage(png).size(), kLarge) << "the PNG is not whole";
    EXPECT_FALSE(window.IsFitToWindow());
}

// An open refused for memory while a save holds it says so, naming the save.
TEST_F(MemoryRefusalTest, AnOpenRefusedWhileASaveHoldsMemoryNamesTheSave)
{
    const QString photo = WritePhoto(QStringLiteral("photo.jpg"));
    const QString other = WritePhoto(QStringLiteral("other.jpg"));
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    ASSERT_NE(OpenFitted(window, photo), nullptr);
    QSignalSpy ended(&window, &Kaleon::WorkspaceWindow::openEnded);
    {
        const TestSupport::MemoryAnswer memory(Util::MemoryBudget::kMargin + kPhotoBytes * 3 / 2);
        SaveHeld held;
        window.BeginSave(m_folder.filePath(QStringLiteral("y.png")));
        ASSERT_TRUE(WaitUntil([&held] { return held.Reached(); }));
        window.BeginOpen(QFile::encodeName(other));
        ASSERT_TRUE(WaitUntil([&ended] { return !ended.isEmpty(); }));
    }
    ASSERT_TRUE(WaitUntil([&window] { return !window.IsSavingOrPrinting(); }));
    EXPECT_EQ(ended.first().at(1).toString().toStdString(),
              "\"other.jpg\" cannot be opened: there is not enough memory to open it. Saving \"y.png\", asked for "
              "before it, holds memory: try again once it is done.");
}

// A photo whose colours were converted for the screen, saved as PNG and then as JPEG, encoded
// anew: the second file holds the first's colours under their profile, not the screen's under
// sRGB's.
TEST_F(MemoryRefusalTest, APictureReadBackForTheScreenIsWrittenAgainInItsFilesColours)
{
    const QString photo = WritePhoto(QStringLiteral("photo.jpg"), true);
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    ASSERT_NE(OpenFitted(window, photo), nullptr);
    const QString first = m_folder.filePath(QStringLiteral("a.png"));
    const QString second = m_folder.filePath(QStringLiteral("b.jpg"));
    ASSERT_EQ(window.SaveFile(first), QString());
    ASSERT_EQ(window.SaveFile(second), QString());
    const QImage written = QImage(first);
    const QImage again = QImage(second);
    EXPECT_EQ(written.colorSpace(), QColorSpace(QColorSpace::AdobeRgb));
    EXPECT_EQ(again.colorSpace(), QColorSpace(QColorSpace::AdobeRgb)) << "the profile was lost";
    // Within what JPEG loses, the same colours.
    const QRgb before = written.pixel(400, 300);
    const QRgb after = again.pixel(400, 300);
    EXPECT_LE(std::abs(qRed(before) - qRed(after)) + std::abs(qGreen(before) - qGreen(after)) +
                  std::abs(qBlue(before) - qBlue(after)),
              12)
        << "the second file holds other colours than the first";
}

// An output that outgrows its share asks for a quarter more at a time: what it holds and has not
// yet filled stays a quarter of what it filled, so that the work asked after it is not kept from
// memory it will not use.
TEST_F(MemoryRefusalTest, AnOutputGrowsAQuarterAtATime)
{
    Kaleon::SaveOrder order;
    order.path = m_folder.filePath(QStringLiteral("noise.png"));
    order.format = "png";
    order.held = TestSupport::Noise(QSize(1500, 1500));
    std::atomic<quint64> worst{0};
    Kaleon::WatchEncodedBytes([&worst](quint64 bytes) {
        const quint64 pending = Util::MemoryBudget::PendingForTesting();
        // Its share less what it was last told filled: a quarter of the bytes, the share's first
        // 4 MiB and the 4 MiB filled since it was last told.
        const quint64 bound = bytes / 4 + 8 * kMiB;
        if (pending > bound)
            worst = std::max(worst.load(), pending - bound);
    });
    const Kaleon::SaveOutcome saved = Kaleon::SavePicture(order, nullptr);
    Kaleon::WatchEncodedBytes({});
    EXPECT_EQ(saved.error.toStdString(), "");
    EXPECT_EQ(worst.load(), 0u) << "held beyond a quarter more than it filled";
}

} // namespace MemoryRefusal
