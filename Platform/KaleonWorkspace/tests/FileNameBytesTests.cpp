// A picture whose name is not valid text in the locale's encoding, as a file system may hold it:
// the workspace opens it by the name's bytes.

#include "DialogAnswer.h"
#include "OpenWatch.h"
#include "TestSupport.h"

#include "Kaleon/PictureReadAhead.h"
#include "Kaleon/WorkspaceControllerHelper.h"
#include "Kaleon/WorkspaceWindow.h"
#include "TestSupport/FileNameCodec.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <unistd.h>

#include <cstdio>

namespace {

// Empty once the window shows a picture; it reads what the helper asks for on a worker.
QString OpenedIn(const Kaleon::WorkspaceWindow& window)
{
    return TestSupport::WaitUntil([&window] { return !window.IsOpening(); }) && window.ImageSize().isValid()
               ? QString()
               : QStringLiteral("not opened");
}

class FileNameBytesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        const QString written = m_folder.filePath(QStringLiteral("written.png"));
        ASSERT_TRUE(photo.save(written));
        ASSERT_EQ(std::rename(QFile::encodeName(written).constData(), m_photo.constData()), 0);
        ASSERT_NE(QFile::encodeName(QFile::decodeName(m_photo)), m_photo) << "the name must not be text";
    }

    // QTemporaryDir cannot remove what it cannot name.
    void TearDown() override { ::unlink(m_photo.constData()); }

    // The name as the window shows it: the byte it cannot hold replaced.
    QString Shown() const { return QDir(m_folder.path()).filePath(QString::fromUtf8("photo-\xEF\xBF\xBD.png")); }

    const TestSupport::FileNameCodec m_utf8{"UTF-8"};
    QTemporaryDir m_folder;
    const QByteArray m_photo = QFile::encodeName(m_folder.path()) + "/photo-\xff.png";
    Kaleon::WorkspaceWindow m_window{nullptr, nullptr};
};

TEST_F(FileNameBytesTest, ThePictureOpensByItsBytes)
{
    struct Case
    {
        const char* fault;
        // Opens the picture into window; the error when it cannot.
        QString (*open)(Kaleon::WorkspaceWindow& window, const QByteArray& photo);
    };
    const Case cases[] = {
        {"the window made a QString of the name",
         [](Kaleon::WorkspaceWindow& window, const QByteArray& photo) { return window.OpenNativeFile(photo); }},
        {"the helper made a QString of a name asked for while the window was there",
         [](Kaleon::WorkspaceWindow& window, const QByteArray& photo) {
             Kaleon::WorkspaceControllerHelper helper({});
             helper.Initialize(&window);
             helper.AddFileToOpen(ioPath(photo.toStdString()));
             return OpenedIn(window);
         }},
        {"the helper kept a name asked for before the window as a QString",
         [](Kaleon::WorkspaceWindow& window, const QByteArray& photo) {
             Kaleon::WorkspaceControllerHelper helper({});
             helper.AddFileToOpen(ioPath(photo.toStdString()));
             helper.Initialize(&window);
             return OpenedIn(window);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Kaleon::WorkspaceWindow window(nullptr, nullptr);
        EXPECT_EQ(c.open(window, m_photo), QString());
        EXPECT_EQ(window.ImageSize(), QSize(64, 48));
        EXPECT_EQ(window.CurrentFilePath(), Shown());
    }
}

TEST_F(FileNameBytesTest, TheReadAheadStandsForTheFileByItsBytes)
{
    TestSupport::OpenWatch watch(m_photo);
    const Kaleon::PictureReadAhead readAhead(m_photo);
    ASSERT_TRUE(watch.WaitForOpens(1)) << "the worker does not read the file";
    ASSERT_EQ(m_window.OpenNativeFile(m_photo), QString());
    EXPECT_EQ(m_window.ImageSize(), QSize(64, 48));
    EXPECT_EQ(watch.Opens(), 1) << "opened by the worker alone";
}

TEST_F(FileNameBytesTest, ANameMadeTextSaysThatItCannotBeRepresented)
{
    const QString error = m_window.OpenFile(QFile::decodeName(m_photo));
    EXPECT_TRUE(error.contains(QStringLiteral("cannot be represented"))) << error.toStdString();
    EXPECT_FALSE(error.contains(QStringLiteral("does not exist"))) << error.toStdString();
}

TEST_F(FileNameBytesTest, SavingAsksForANameInsteadOfWritingAnother)
{
    ASSERT_EQ(m_window.OpenNativeFile(m_photo), QString());
    TestSupport::DialogAnswers answers({TestSupport::DialogAnswers::Reject()});
    m_window.OnSave();
    EXPECT_EQ(answers.Answered(), 1);
    EXPECT_FALSE(QFile::exists(Shown())) << "no file is written under the name as shown";
}

} // namespace
