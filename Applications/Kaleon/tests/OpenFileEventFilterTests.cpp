/*
 * Tests the filter that turns file-open events into a signal carrying the file, and keeps the
 * latest file waiting to be taken once. The fixture writes two real pictures and a text file with
 * a picture name into a temporary folder. Offer hands the filter a file-open event directly, with
 * no event loop involved.
 */
#include "OpenFileEventFilter.h"

#include <QFile>
#include <QFileOpenEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OpenFileEventFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QImage photo(4, 3, QImage::Format_RGB32);
        photo.fill(Qt::green);
        ASSERT_TRUE(photo.save(Path("a.png")));
        ASSERT_TRUE(photo.save(Path("b.jpg")));
        QFile notes(Path("notes.png"));
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        // Text under a .png name, so the filter has to judge the file by its content and not by
        // its extension.
        notes.write("a name is not a picture");
    }

    QString Path(const char* name) const { return m_folder.filePath(QString::fromLatin1(name)); }

    // What the filter answers for a request to open file.
    bool Offer(const QString& file)
    {
        QFileOpenEvent event(file);
        return m_filter.eventFilter(&m_target, &event);
    }

    QTemporaryDir m_folder;
    QObject m_target;
    Kaleon::OpenFileEventFilter m_filter{nullptr};
    // The spy counts setFileList emissions; each emission carries a one-item list.
    QSignalSpy m_emitted{&m_filter, &Kaleon::OpenFileEventFilter::setFileList};
};

TEST_F(OpenFileEventFilterTest, AFileTheEditorCannotOpenIsConsumedAndIgnored)
{
    for (const char* name : {"notes.png", "missing.png"}) {
        EXPECT_TRUE(Offer(Path(name))) << name;
        EXPECT_EQ(0, m_emitted.count()) << name;
        EXPECT_TRUE(m_filter.TakeFile().isEmpty()) << name;
    }
}

TEST_F(OpenFileEventFilterTest, TheLatestPictureWaitsAndEveryOneIsSent)
{
    EXPECT_TRUE(Offer(Path("a.png")));
    EXPECT_TRUE(Offer(Path("b.jpg")));
    ASSERT_EQ(2, m_emitted.count());
    EXPECT_EQ(QStringList{Path("a.png")}, m_emitted.at(0).at(0).toStringList());
    EXPECT_EQ(QStringList{Path("b.jpg")}, m_emitted.at(1).at(0).toStringList());
    // Every picture is signalled as it arrives, but only the latest one waits, and TakeFile
    // empties that slot.
    EXPECT_EQ(Path("b.jpg"), m_filter.TakeFile()) << "a second request replaces the waiting file";
    EXPECT_TRUE(m_filter.TakeFile().isEmpty()) << "taken once";
}

TEST_F(OpenFileEventFilterTest, OtherEventsPassThrough)
{
    QEvent other(QEvent::User);
    EXPECT_FALSE(m_filter.eventFilter(&m_target, &other));
}

} // namespace
