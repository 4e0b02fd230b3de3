// A photo the process has not the memory to decode: refused before its memory is taken, as the
// kernel would end the editor once it used it, the window going on with the next photo; and the
// pixels of a photo shown that cannot be decoded again at full size, for Save As, Print and Actual
// Size, said to lack memory where they are asked for.

#include "DialogAnswer.h"
#include "MemoryAnswer.h"
#include "TestPictures.h"
#include "TestSupport.h"

#include "PictureView_p.h"
#include "PictureWriter_p.h"

#include "Kaleon/IWorkspaceWindow.h"
#include "Kaleon/WorkspaceWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace MemoryRefusal {

using TestSupport::DialogAnswers;
using TestSupport::Gradient;
using TestSupport::WaitUntil;

constexpr quint64 GiB = quint64(1) << 30;

// A 20000 × 20000 picture of one colour, arithmetic-coded and progressive, in a few hundred bytes:
// a 16 × 16 one whose frame declares that size, which the arithmetic decoder would fill in. Its
// decode costs its rows (1.6 GB) and libjpeg's coefficients of the whole picture (1.2 GB).
QByteArray VastJpeg()
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    info.arith_code = TRUE;
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(16 * 3, 128);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray jpeg(reinterpret_cast<const char*>(bytes), int(size));
    std::free(bytes);
    // The frame: marker (2), length (2), precision (1), then height and width, big-endian.
    const int frame = jpeg.indexOf(QByteArray("\xFF\xCA", 2));
    EXPECT_GT(frame, 0);
    const char declared[4] = {char(20000 >> 8), char(20000 & 0xFF), char(20000 >> 8), char(20000 & 0xFF)};
    return jpeg.replace(frame + 5, 4, declared, 4);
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

    QString WritePhoto(const QString& name) const
    {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(QImageWriter(&buffer, "jpeg").write(Gradient(kPhoto)));
        return Write(name, jpeg);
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
         "\"out.png\" cannot be saved: there is not enough memory to open it."},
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
         "\"photo.jpg\" cannot be printed: there is not enough memory to open it."},
        {"Actual Size shows the fitted copy stretched without a word",
         [](Kaleon::WorkspaceWindow& window) {
             QString said;
             DialogAnswers answers({DialogAnswers::Press(QMessageBox::Ok, &said)});
             window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
             EXPECT_TRUE(WaitUntil([&answers] { return answers.Answered() == 1; }));
             EXPECT_TRUE(window.IsFitToWindow()) << "left at actual size";
             return said;
         },
         "\"photo.jpg\" cannot be shown at its actual size: there is not enough memory to open it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        window.resize(320, 240);
        window.show();
        ASSERT_EQ(window.OpenFile(photo), QString());
        auto* view = static_cast<Kaleon::PictureView*>(window.findChild<QWidget*>(QStringLiteral("imageView")));
        ASSERT_NE(view, nullptr);
        const auto fitted = [view] {
            (void)view->grab();
            return view->IsFinal() && view->FullAtHand().isNull();
        };
        // Fitted, the pixels it was read with let go: the full-size ones are decoded again.
        ASSERT_TRUE(WaitUntil(fitted));
        {
            const TestSupport::MemoryAnswer memory(1 << 20);
            EXPECT_EQ(c.ask(window).toStdString(), c.said);
        }
        // What shows is the picture fitted to the view, whatever was asked.
        ASSERT_TRUE(WaitUntil(fitted));
        EXPECT_EQ(view->size(), window.findChild<QScrollArea*>(QStringLiteral("pictureArea"))->viewport()->size());
    }
}

// A picture written anew is read back for the window; when memory lacks for that, the window
// would bear the new file's name over the old picture, bytes and format.
TEST_F(MemoryRefusalTest, AFileWrittenThatCannotBeReadBackLeavesTheWindowTheFileItWas)
{
    const QString photo = WritePhoto(QStringLiteral("photo.jpg"));
    std::atomic<bool> readingBack{false};
    Kaleon::WatchSaveSteps([&readingBack](Kaleon::SaveStep step) {
        if (step == Kaleon::SaveStep::ReadBack)
            readingBack = true;
    });
    {
        const TestSupport::MemoryAnswer memory([&readingBack]() -> std::optional<quint64> {
            if (readingBack)
                return 1 << 20;
            return std::nullopt;
        });
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        ASSERT_EQ(window.OpenFile(photo), QString());
        const QString png = m_folder.filePath(QStringLiteral("out.png"));
        EXPECT_EQ(window.SaveFile(png).toStdString(),
                  "\"out.png\" is saved, but the window cannot show it: there is not enough memory to open it.");
        EXPECT_TRUE(QImage(png).size() == kPhoto) << "the file is not written whole";
        EXPECT_EQ(QFileInfo(window.CurrentFilePath()).fileName().toStdString(), "photo.jpg");
        // Still the photo's own bytes: a copy in its format is the file itself.
        readingBack = false;
        const QString copy = m_folder.filePath(QStringLiteral("copy.jpg"));
        ASSERT_EQ(window.SaveFile(copy), QString());
        QFile original(photo);
        QFile copied(copy);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly) && copied.open(QIODevice::ReadOnly));
        EXPECT_TRUE(original.readAll() == copied.readAll());
    }
    Kaleon::WatchSaveSteps({});
}

} // namespace MemoryRefusal
