/*
 * Checks that the workspace window's Save As writes the picture in the format of the chosen filter
 * or the typed picture suffix, adds the filter's suffix where the name lacks one, and asks about
 * overwriting the file it actually writes. For each case, a picture is saved into a fresh
 * temporary folder and opened. Queued answers then drive the save dialog and, only when needed,
 * press Yes on the overwrite question. The test waits for the save to end and then checks the
 * current path, the format on disk, the width and any file that was there before.
 */
#include "DialogAnswer.h"
#include "TestSupport.h"

#include "Kaleon/WorkspaceWindow.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using TestSupport::DialogAnswers;

// The format of the picture a file holds, as a reader finds it.
std::string FormatOf(const QString& path)
{
    // The reader identifies the format from the file's content, not its name, and gives lowercase
    // names such as "jpeg" or "png".
    return QImageReader(path).format().toStdString();
}

TEST(PictureWriterTest, SaveAsWritesTheChosenFormatUnderItsSuffixAndAsksAboutThatFile)
{
    QImage picture(48, 32, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 200));
    struct Case
    {
        // Shown by SCOPED_TRACE as the failure a broken case would reveal.
        const char* fault;
        // Suffix of the opened picture; in these cases, with no other filter chosen, its format is
        // the one written.
        const char* source;
        // Name typed into the dialog, inside the temporary folder.
        const char* typed;
        // The other filter is chosen in the dialog before the name is typed.
        bool otherFilter;
        // A file that is there before.
        const char* existing;
        // Name expected on disk and as the window's current file.
        const char* written;
        // Expected result of FormatOf for the written file.
        const char* format;
    };
    const Case cases[] = {
        {"a JPEG written as PNG when the name has no suffix", "jpg", "holiday", false, nullptr, "holiday.jpg", "jpeg"},
        {"a PNG written without a suffix", "png", "drawing", false, nullptr, "drawing.png", "png"},
        {"the chosen filter's format ignored", "jpg", "holiday", true, nullptr, "holiday.png", "png"},
        {"the typed suffix's format replaced by the filter's", "jpg", "holiday.png", false, nullptr, "holiday.png", "png"},
        {"the question about the file written missing", "jpg", "holiday", false, "holiday.jpg", "holiday.jpg", "jpeg"},
        {"the question asked about the name typed", "jpg", "holiday", false, "holiday", "holiday.jpg", "jpeg"},
        // A name whose last dot starts no picture suffix is completed as one without a dot.
        {"a name with dots refused", "jpg", "2024.05.01", false, nullptr, "2024.05.01.jpg", "jpeg"},
        {"a name with a dot and a space refused", "png", "Mt. Fuji", false, nullptr, "Mt. Fuji.png", "png"},
        {"a name ending in a dot refused", "png", "picture.", false, nullptr, "picture.png", "png"},
        {"a name ending in a dot given a second one", "jpg", "picture.", false, nullptr, "picture.jpg", "jpeg"},
        {"the suffix of another format refused", "png", "scan.gif", false, nullptr, "scan.gif.png", "png"},
        {"the chosen filter ignored for a name with dots", "jpg", "2024.05.01", true, nullptr, "2024.05.01.png", "png"},
        {"the question about the completed file missing", "jpg", "2024.05.01", false, "2024.05.01.jpg", "2024.05.01.jpg", "jpeg"},
        {"the question asked about the dotted name typed", "jpg", "Mt. Fuji", false, "Mt. Fuji", "Mt. Fuji.jpg", "jpeg"},
        {"a suffix in capitals completed again", "png", "holiday.JPG", false, nullptr, "holiday.JPG", "jpeg"},
        {"a space typed after the suffix taken as part of it", "png", "photo.jpg ", false, nullptr, "photo.jpg", "jpeg"},
        {"white space typed around a name kept in it", "jpg", "  holiday\t", false, nullptr, "holiday.jpg", "jpeg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        QTemporaryDir folder;
        const auto path = [&folder](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
        // For example, source "jpg" gives <folder>/photo.jpg, which save encodes as JPEG from its
        // suffix.
        const QString source = path("photo.") + QLatin1String(c.source);
        ASSERT_TRUE(picture.save(source));
        if (c.existing != nullptr) {
            QFile existing(path(c.existing));
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
            existing.write("there before");
        }
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        // An empty string means the file opened.
        ASSERT_EQ(window.OpenFile(source), QString());

        const QString typed = path(c.typed);
        // From the event loop, not from the answerer's timer: a timer does not fire again while
        // it runs, and the question comes before the name is taken.
        std::deque<DialogAnswers::Answer> answers{[&c, typed](QDialog& dialog) {
            QTimer::singleShot(0, &dialog, [&c, typed, &dialog] {
                if (c.otherFilter) {
                    // As a person chooses it: the key moves to the other filter of the two.
                    auto* filters = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                    ASSERT_NE(filters, nullptr);
                    ASSERT_EQ(filters->count(), 2);
                    // Down from index 0 reaches 1, and Up from 1 reaches 0, so either way the
                    // other of the two filters is chosen.
                    QTest::keyClick(filters, filters->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
                }
                DialogAnswers::Choose(typed)(dialog);
            });
        }};
        QString question;
        // The question is expected only when the existing file has the name actually written:
        // existing "holiday" against written "holiday.jpg" gives no question.
        const bool asked = c.existing != nullptr && QString::fromLatin1(c.existing) == QString::fromLatin1(c.written);
        // Yes lets the overwrite go ahead; the question's text is kept for checking below.
        if (asked)
            answers.push_back(DialogAnswers::Press(QMessageBox::Yes, &question));
        DialogAnswers answering(std::move(answers));
        window.OnSaveAs();
        // One answer for the file dialog, plus one for the question when it is asked.
        EXPECT_EQ(answering.Answered(), asked ? 2 : 1);
        // The save may still be running after OnSaveAs returns, so path and contents are checked
        // only once it has ended.
        ASSERT_TRUE(TestSupport::WaitUntil([&window] { return !window.IsSavingOrPrinting(); }));
        if (asked) {
            EXPECT_TRUE(question.contains(QString::fromLatin1(c.written))) << question.toStdString();
        }

        EXPECT_EQ(window.CurrentFilePath().toStdString(), path(c.written).toStdString());
        EXPECT_EQ(FormatOf(path(c.written)), c.format);
        // A width of 48 shows that the written file decodes to the saved picture.
        EXPECT_EQ(QImage(path(c.written)).width(), picture.width());
        // A file with a name other than the one written must keep its bytes.
        if (c.existing != nullptr && !asked) {
            QFile existing(path(c.existing));
            ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
            EXPECT_EQ(existing.readAll(), QByteArray("there before"));
        }
        // For example, typed "holiday" written as "holiday.jpg" must leave no file named
        // "holiday". This is skipped where a file existed beforehand, since it may sit at the
        // typed name.
        if (QString::fromLatin1(c.typed) != QString::fromLatin1(c.written) && c.existing == nullptr) {
            EXPECT_FALSE(QFile::exists(typed));
        }
    }
}

} // namespace
