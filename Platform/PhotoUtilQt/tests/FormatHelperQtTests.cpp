/*
 * Checks CanOpenFile with detection by content on a PNG, a PNG named .txt, a text file named .png
 * and a missing file, naming the failing case.
 */
#include "PhotoUtil/FormatHelperQt.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

namespace {

TEST(FormatHelperQtTest, JudgesByContentWhenAsked)
{
    // QTemporaryDir removes itself and its files when it goes out of scope.
    const QTemporaryDir folder;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = folder.filePath("photo.png");
    const QString disguised = folder.filePath("photo.txt");
    const QString text = folder.filePath("notes.png");
    ASSERT_TRUE(image.save(png, "PNG"));
    ASSERT_TRUE(image.save(disguised, "PNG"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not an image at all");
    notes.close();

    struct Case
    {
        const char* name;
        QString file;
        bool openable;
    };
    // With byContent true only the first bytes count, so the .txt PNG opens and the .png text file
    // does not.
    for (const Case& c : {Case{"png", png, true}, Case{"png_under_another_suffix", disguised, true},
                          Case{"text_named_png", text, false}, Case{"missing", folder.filePath("none.png"), false}})
        EXPECT_EQ(c.openable, PhotoUtil::FormatHelperQt::CanOpenFile(c.file, true)) << c.name;
}

} // namespace
