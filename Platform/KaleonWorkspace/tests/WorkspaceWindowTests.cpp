#include "DialogAnswer.h"
#include "TestSupport.h"

#include "Kaleon/IWorkspaceController.h"
#include "Kaleon/IWorkspaceUser.h"
#include "Kaleon/WorkspaceControllerHelper.h"
#include "Kaleon/WorkspaceWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTemporaryDir>
#include <QtEndian>

#include <functional>
#include <optional>

namespace {

using TestSupport::DialogAnswers;
using TestSupport::WaitUntil;

QImage Picture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A picture whose every pixel differs from its neighbours, so that any other scaling shows.
QImage Pattern(int width, int height, bool transparent)
{
    QImage image(width, height, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgba((x * 7) % 256, (y * 5) % 256, ((x ^ y) * 3) % 256, transparent ? (x + y) % 256 : 255));
    }
    return image;
}

quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A well-formed PNG whose header claims width × height pixels; its data is that of a 1 × 1
// picture, so only a reader that trusts the header before decoding would try to allocate.
QByteArray PngClaiming(quint32 width, quint32 height)
{
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        Picture(1, 1, Qt::red).save(&buffer, "PNG");
    }
    // Signature (8), chunk length (4), "IHDR" (4), then width and height; the CRC covers the
    // type and the 13 data bytes.
    const auto putBigEndian = [&png](int at, quint32 value) {
        uchar bytes[4];
        qToBigEndian(value, bytes);
        png.replace(at, 4, reinterpret_cast<const char*>(bytes), 4);
    };
    putBigEndian(16, width);
    putBigEndian(20, height);
    putBigEndian(29, Crc32(png.mid(12, 17)));
    return png;
}

class WorkspaceWindowTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return m_folder.filePath(name); }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QString Save(const QString& name, const QImage& image) const
    {
        EXPECT_TRUE(image.save(Path(name)));
        return Path(name);
    }

    QTemporaryDir m_folder;
    Kaleon::WorkspaceWindow m_window{nullptr, nullptr};
};

TEST_F(WorkspaceWindowTest, OpensPngAndJpegAndReportsTheirSize)
{
    for (const char* name : {"picture.png", "picture.jpg"}) {
        SCOPED_TRACE(name);
        const QString path = Save(name, Picture(64, 48, Qt::blue));
        EXPECT_EQ(m_window.OpenFile(path), QString());
        EXPECT_EQ(m_window.ImageSize(), QSize(64, 48));
        EXPECT_EQ(m_window.SizeText(), QStringLiteral("64 × 48 pixels"));
        EXPECT_EQ(m_window.CurrentFilePath(), path);
    }
}

TEST_F(WorkspaceWindowTest, RefusesWhatItCannotReadAndKeepsThePictureShown)
{
    const QString shown = Save("shown.png", Picture(10, 20, Qt::green));
    ASSERT_EQ(m_window.OpenFile(shown), QString());

    QByteArray truncated;
    {
        QBuffer buffer(&truncated);
        buffer.open(QIODevice::WriteOnly);
        Picture(300, 300, Qt::yellow).save(&buffer, "PNG");
    }
    // The header whole, the pixel data cut short.
    const QByteArray damaged = truncated.left(truncated.size() * 3 / 4);
    truncated.truncate(60);

    struct Case
    {
        const char* fault;
        QString path;
        const char* reason;
    };
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        Picture(4, 4, Qt::red).save(&buffer, "BMP");
    }
    const Case cases[] = {
        {"missing file", Path("missing.png"), "does not exist"},
        {"empty file", Write("empty.png", {}), "not a PNG or JPEG"},
        {"text named png", Write("text.png", "hello, picture"), "not a PNG or JPEG"},
        {"readable but not png or jpeg", Write("bitmap.png", bmp), "not a PNG or JPEG"},
        {"truncated data", Write("truncated.png", truncated), "cannot be opened"},
        {"damaged pixels in words of our own, not the decoder's", Write("damaged.png", damaged),
         "damaged or incomplete"},
        {"just above the pixel limit", Write("wide.png", PngClaiming(20001, 20000)), "too large"},
        {"area beyond 32 bits", Write("huge.png", PngClaiming(100000, 100000)), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const QString error = m_window.OpenFile(c.path);
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.reason))) << error.toStdString();
        EXPECT_TRUE(error.contains(QFileInfo(c.path).fileName())) << error.toStdString();
        EXPECT_EQ(m_window.ImageSize(), QSize(10, 20));
        EXPECT_EQ(m_window.CurrentFilePath(), shown);
    }
}

TEST_F(WorkspaceWindowTest, APictureThatCannotBeOpenedAtStartSaysWhyInTheWindowAndTheLog)
{
    struct Case
    {
        const char* fault;
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {"not a picture", Write("letter.png", "Dear reader"), "not a PNG or JPEG"},
        {"missing file", Path("gone.jpg"), "does not exist"},
        {"too large", Write("vast.png", PngClaiming(40000, 30000)), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        window.resize(640, 480);
        window.show();
        Kaleon::WorkspaceControllerHelper helper({});
        const TestSupport::LogCapture log;
        // As at start-up: the file is named before the window comes, and no box may wait for an answer.
        helper.AddFileToOpen(ioPath(QFile::encodeName(c.path).toStdString()));
        helper.Initialize(&window);

        const auto* message = window.findChild<QLabel*>(QStringLiteral("openErrorLabel"));
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->isVisible());
        const QString name = QFileInfo(c.path).fileName();
        EXPECT_TRUE(message->text().contains(name)) << message->text().toStdString();
        EXPECT_TRUE(message->text().contains(QString::fromLatin1(c.reason))) << message->text().toStdString();
        const std::vector<std::string> errors = log.Messages(google::GLOG_ERROR);
        ASSERT_EQ(errors.size(), 1u);
        const QString line = QString::fromStdString(errors.front());
        EXPECT_TRUE(line.contains(name) && line.contains(QString::fromLatin1(c.reason))) << errors.front();

        // A picture that opens afterwards takes the message's place.
        helper.AddFileToOpen(ioPath(QFile::encodeName(Save("fine.png", Picture(5, 5, Qt::gray))).toStdString()));
        EXPECT_FALSE(message->isVisible());
    }
}

TEST_F(WorkspaceWindowTest, TheOpenNoticeNeitherCoversAPictureNorRepeatsTheBox)
{
    struct Case
    {
        const char* fault;
        bool pictureShown;
        bool throughDialog;
        bool noticeShown;
    };
    const Case cases[] = {
        {"none: an empty window says why", false, false, true},
        {"the notice over the picture that stays shown", true, false, false},
        {"the notice repeating the box", false, true, false},
        {"the notice repeating the box over the picture shown", true, true, false},
    };
    const QString bad = Write("letter.png", "Dear reader");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        window.resize(640, 480);
        window.show();
        auto* notice = window.findChild<QLabel*>(QStringLiteral("openErrorLabel"));
        ASSERT_NE(notice, nullptr);
        if (c.pictureShown) {
            ASSERT_EQ(window.OpenFile(Save("first.png", Picture(5, 5, Qt::gray))), QString());
        }
        if (c.throughDialog) {
            QString box;
            DialogAnswers answers({DialogAnswers::Choose(bad), DialogAnswers::Press(QMessageBox::Ok, &box)});
            window.BrowseToOpenFile("menu");
            ASSERT_EQ(answers.Answered(), 2);
            EXPECT_TRUE(box.contains(QStringLiteral("letter.png"))) << box.toStdString();
        } else {
            EXPECT_FALSE(window.OpenFile(bad).isEmpty());
        }
        EXPECT_EQ(notice->isVisible(), c.noticeShown) << notice->text().toStdString();
        if (c.noticeShown) {
            const QImage drawn = notice->grab().toImage();
            const QRgb text = notice->palette().color(QPalette::WindowText).rgb();
            bool readable = false;
            for (int y = 0; y < drawn.height() && !readable; ++y) {
                for (int x = 0; x < drawn.width() && !readable; ++x)
                    readable = drawn.pixel(x, y) == text;
            }
            EXPECT_TRUE(readable) << "the reason is drawn in the colour of text on the window";
        }

        // The next picture that shows, whichever way it comes, leaves no notice.
        DialogAnswers answers({DialogAnswers::Choose(Save("next.png", Picture(6, 6, Qt::darkGreen)))});
        window.BrowseToOpenFile("menu");
        ASSERT_EQ(answers.Answered(), 1);
        EXPECT_EQ(window.ImageSize(), QSize(6, 6));
        EXPECT_FALSE(notice->isVisible());
    }
}

TEST_F(WorkspaceWindowTest, SaveAsWritesTheWholePictureUnderTheNewName)
{
    const QString source = Save("source.png", Picture(8, 6, QColor(10, 200, 30)));
    ASSERT_EQ(m_window.OpenFile(source), QString());
    QSignalSpy saved(&m_window, &Kaleon::WorkspaceWindow::saveFileAfter);

    const QString target = Path("copy.png");
    EXPECT_EQ(m_window.SaveFile(target), QString());
    EXPECT_EQ(QImage(target).convertToFormat(QImage::Format_RGB32), Picture(8, 6, QColor(10, 200, 30)));
    EXPECT_EQ(m_window.CurrentFilePath(), target);
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved[0][0].toString(), source);
    EXPECT_EQ(saved[0][1].toString(), target);
}

TEST_F(WorkspaceWindowTest, AFailedSaveLeavesNoFileAndKeepsTheName)
{
    const QString source = Save("source.png", Picture(8, 6, Qt::red));
    ASSERT_EQ(m_window.OpenFile(source), QString());

    const QString existing = Write("existing.bmp", "keep me");
    struct Case
    {
        QString path;
        // The reason in words of our own, which translate, and not the system's.
        const char* reason;
    };
    const Case cases[] = {
        {Path("no/such/folder/out.png"), "the folder does not exist."},
        {existing, "choose a name ending in"},
        {Path("out.gif"), "choose a name ending in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QString error = m_window.SaveFile(c.path);
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.reason))) << error.toStdString();
        EXPECT_EQ(m_window.CurrentFilePath(), source);
    }
    QFile kept(existing);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
    EXPECT_FALSE(QFile::exists(Path("out.gif")));
    EXPECT_FALSE(QFile::exists(Path("no/such/folder/out.png")));
}

TEST_F(WorkspaceWindowTest, NothingToSaveWithoutAPicture)
{
    EXPECT_FALSE(m_window.SaveFile(Path("nothing.png")).isEmpty());
    EXPECT_FALSE(QFile::exists(Path("nothing.png")));
}

TEST_F(WorkspaceWindowTest, OpeningThroughTheDialogShowsWhyAFileIsRefused)
{
    const QString bad = Write("bad.jpg", "not a picture");
    QString message;
    DialogAnswers answers({DialogAnswers::Choose(bad), DialogAnswers::Press(QMessageBox::Ok, &message)});
    m_window.BrowseToOpenFile("menu");
    EXPECT_EQ(answers.Answered(), 2);
    EXPECT_TRUE(message.contains(QStringLiteral("bad.jpg"))) << message.toStdString();
    EXPECT_TRUE(m_window.ImageSize().isEmpty());
}

TEST_F(WorkspaceWindowTest, SaveAsThroughTheDialog)
{
    ASSERT_EQ(m_window.OpenFile(Save("source.png", Picture(3, 3, Qt::red))), QString());
    DialogAnswers answers({DialogAnswers::Choose(Path("chosen.jpg"))});
    m_window.OnSaveAs();
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_EQ(QImage(Path("chosen.jpg")).size(), QSize(3, 3));
}

TEST_F(WorkspaceWindowTest, TheEditActionsSwitchBetweenActualSizeAndFit)
{
    const QList<QAction*> actions = m_window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS);
    ASSERT_EQ(actions.size(), 2);
    EXPECT_TRUE(m_window.GetActions(0).isEmpty());
    EXPECT_TRUE(m_window.IsFitToWindow());
    actions[1]->trigger();
    EXPECT_FALSE(m_window.IsFitToWindow());
    m_window.ScaleImageToFitNoIncrease();
    EXPECT_TRUE(m_window.IsFitToWindow());
}


// What a view of size area shows of picture: centred on background, scaled down to fit when fit
// is set, drawn as a painter draws a picture it scales.
QImage Drawn(const QImage& picture, const QSize& area, bool fit, const QColor& background)
{
    QImage drawn(area, QImage::Format_RGB32);
    QPainter painter(&drawn);
    painter.fillRect(drawn.rect(), background);
    QSize size = picture.size();
    if (fit && (size.width() > area.width() || size.height() > area.height()))
        size = size.scaled(area, Qt::KeepAspectRatio);
    QRect place(QPoint(0, 0), size);
    place.moveCenter(drawn.rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, picture);
    return drawn;
}

TEST_F(WorkspaceWindowTest, ShowsAndSavesThePictureAsOpenedAtEverySizeItIsShownAt)
{
    QByteArray larger;
    {
        QBuffer buffer(&larger);
        buffer.open(QIODevice::WriteOnly);
        Pattern(400, 300, false).save(&buffer, "PNG");
    }
    // Readers stop at the picture's end; the file is larger than its pixels.
    larger.append(QByteArray(400 * 300 * 4, '\0'));

    struct Case
    {
        const char* fault;
        QString path;
    };
    const Case cases[] = {
        {"a shrunk copy shown in place of the picture", Save("opaque.png", Pattern(400, 300, false))},
        {"transparency blended twice", Save("transparent.png", Pattern(400, 300, true))},
        {"the full size lost in a lossy picture", Save("photo.jpg", Pattern(400, 300, false))},
        {"the pixels lost when the file is larger than they are", Write("larger.png", larger)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        const QImage picture(c.path);
        ASSERT_FALSE(picture.isNull());
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        window.resize(320, 240);
        window.show();
        ASSERT_EQ(window.OpenFile(c.path), QString());
        auto* view = window.findChild<QWidget*>(QStringLiteral("imageView"));
        ASSERT_NE(view, nullptr);
        const QColor background = view->palette().color(QPalette::Dark);
        const auto shown = [view] { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        // Whatever becomes of the file, the window keeps the picture it opened.
        ASSERT_TRUE(QFile::remove(c.path));

        EXPECT_EQ(shown(), Drawn(picture, view->size(), true, background));
        window.resize(220, 300);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(shown(), Drawn(picture, view->size(), true, background)) << "after a resize";
        window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
        EXPECT_EQ(shown(), Drawn(picture, view->size(), false, background)) << "at actual size";
        window.ScaleImageToFitNoIncrease();
        EXPECT_EQ(shown(), Drawn(picture, view->size(), true, background)) << "fit again";

        const QString saved = Path("saved.png");
        ASSERT_EQ(window.SaveFile(saved), QString());
        EXPECT_EQ(QImage(saved).convertToFormat(picture.format()), picture);
        ASSERT_TRUE(QFile::remove(saved));
    }
}

void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST_F(WorkspaceWindowTest, AtActualSizeAPictureLargerThanTheViewScrollsByBarsWheelDragAndKeys)
{
    const QImage picture = Pattern(800, 600, false);
    Kaleon::WorkspaceWindow window(nullptr, nullptr);
    window.resize(320, 240);
    window.show();
    ASSERT_EQ(window.OpenFile(Save("large.png", picture)), QString());
    window.GetActions(Kaleon::IWorkspaceWindow::EDIT_MENU_ACTIONS)[1]->trigger();
    QCoreApplication::processEvents();

    auto* area = window.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QWidget* view = area->widget();
    QScrollBar* across = area->horizontalScrollBar();
    QScrollBar* down = area->verticalScrollBar();
    ASSERT_TRUE(across->isVisible() && down->isVisible());
    ASSERT_EQ(across->maximum(), 800 - area->viewport()->width());
    ASSERT_EQ(down->maximum(), 600 - area->viewport()->height());
    EXPECT_EQ(across->value(), across->maximum() / 2) << "the middle shows first";
    EXPECT_EQ(down->value(), down->maximum() / 2);

    // The view shows the picture's pixels from where the bars stand.
    const auto showsFromBars = [&] {
        const QImage shown = area->viewport()->grab().toImage();
        const QPoint from(across->value(), down->value());
        for (const QPoint at : {QPoint(0, 0), QPoint(shown.width() - 1, shown.height() - 1)}) {
            if (shown.pixel(at) != picture.pixel(at + from))
                return ::testing::AssertionFailure() << "at " << at.x() << "," << at.y();
        }
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(showsFromBars());

    struct Case
    {
        const char* how;
        std::function<void()> move;
        QPoint moved;
    };
    const QPoint middle = view->mapFrom(area->viewport(), area->viewport()->rect().center());
    const Case cases[] = {
        {"the wheel",
         [&] {
             // As from the window system, so that the view may let it through to the area.
             QWheelEvent wheel(middle, view->mapToGlobal(middle), {}, QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QSpontaneKeyEvent::setSpontaneous(&wheel);
             QApplication::instance()->notify(view, &wheel);
         },
         {0, 3 * down->singleStep()}},
        {"dragging the picture",
         [&] {
             SendMouse(view, QEvent::MouseButtonPress, middle, Qt::LeftButton);
             SendMouse(view, QEvent::MouseMove, middle - QPoint(30, 20), Qt::LeftButton);
             SendMouse(view, QEvent::MouseButtonRelease, middle - QPoint(30, 20), Qt::NoButton);
         },
         {30, 20}},
        {"an arrow key", [&] { QTest::keyClick(area, Qt::Key_Right); }, {across->singleStep(), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        across->setValue(100);
        down->setValue(100);
        c.move();
        EXPECT_EQ(QPoint(across->value(), down->value()), QPoint(100, 100) + c.moved);
        EXPECT_TRUE(showsFromBars());
    }
    EXPECT_NE(area->focusPolicy() & Qt::TabFocus, 0) << "the keys need the area to be reachable";

    window.ScaleImageToFitNoIncrease();
    QCoreApplication::processEvents();
    EXPECT_FALSE(across->isVisible() || down->isVisible()) << "fit to the window, nothing to scroll";
}

struct RecordingUser : Kaleon::IWorkspaceUser
{
    void SetWorkspaceController(const std::weak_ptr<Kaleon::IWorkspaceController>& controller) override
    {
        IWorkspaceUser::SetWorkspaceController(controller);
        ++handed;
    }
    std::shared_ptr<Kaleon::IWorkspaceController> Controller(bool required) const
    {
        return GetWorkspaceController(required);
    }
    int handed = 0;
};

TEST_F(WorkspaceWindowTest, UsersGetTheControllerOnceAPictureIsOpen)
{
    RecordingUser user;
    m_window.AddWorkspaceUser(&user);
    EXPECT_EQ(user.Controller(false), nullptr);
    try {
        user.Controller(true);
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("The WorkspaceController is not defined.\n", 0), 0u) << e.what();
    }

    const QString path = Save("open.png", Picture(2, 2, Qt::red));
    ASSERT_EQ(m_window.OpenFile(path), QString());
    ASSERT_NE(user.Controller(false), nullptr);
    EXPECT_EQ(user.Controller(false)->GetCurrentFilePath(), path);

    RecordingUser late;
    m_window.AddWorkspaceUser(&late);
    EXPECT_EQ(late.handed, 1);
}

TEST_F(WorkspaceWindowTest, ADrawnChangeAsksBeforeItIsDiscarded)
{
    EXPECT_TRUE(m_window.DiscardUnsavedChanges());
    ASSERT_EQ(m_window.OpenFile(Save("open.png", Picture(2, 2, Qt::red))), QString());
    QSignalSpy changes(&m_window, &Kaleon::WorkspaceWindow::hasUnsavedChanges);
    m_window.OnChangeToSave({});
    ASSERT_TRUE(WaitUntil([this] { return m_window.HasUnsavedChanges(); }));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_TRUE(changes[0][0].toBool());

    struct Case
    {
        QMessageBox::StandardButton answer;
        bool discarded;
    };
    for (const Case c : {Case{QMessageBox::Cancel, false}, Case{QMessageBox::Discard, true}}) {
        DialogAnswers answers({DialogAnswers::Press(c.answer)});
        EXPECT_EQ(m_window.DiscardUnsavedChanges(), c.discarded);
        EXPECT_EQ(answers.Answered(), 1);
    }
}

TEST_F(WorkspaceWindowTest, TheTemporaryFolderChangeCompletesAtOnce)
{
    std::optional<bool> result;
    m_window.ChangeTempDir(Path("a"), Path("b"), [&result](bool ok) { result = ok; });
    EXPECT_EQ(result, true);
}

} // namespace
