/*
 * Checks the self-counted reference scheme, and the process-wide core's factories while it is
 * stopped and running. The core is one shared object, so each core test starts and stops it
 * itself.
 */
#include "Core/CoreManager.h"
#include "Core/RefCountImpl.h"
#include "Proc/ICoreFactories.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

namespace {

// A video-data factory that keeps its count in RefCountImpl, as wrapping factories do.
class CountedFactory final : public Proc::IFactoryDataVideo
{
public:
    // Refers to the test's flag, so the test can see the deletion after the object is gone.
    explicit CountedFactory(bool& deleted) : m_deleted(deleted) {}
    int AddRef() override { return m_count.AddRefImpl(); }
    int GetRefCount() const override { return m_count.GetRefCountImpl(); }
    int Release() override
    {
        const int count = m_count.ReleaseImpl();
        if (count == 0)
            delete this;
        return count;
    }
    bool CanOpen(const std::string&) const override { return false; }
    boost::intrusive_ptr<Proc::IDataVideo> Open(const Proc::DataVideoApiVersion&, const std::string&, bool) const override
    {
        return nullptr;
    }

private:
    // Private, so the object can only be destroyed through Release reaching 0.
    ~CountedFactory() override { m_deleted = true; }

    bool& m_deleted;
    Core::RefCountImpl m_count;
};

TEST(RefCountImplTest, TheLastReleaseDeletesAndReportsZero)
{
    bool deleted = false;
    auto* factory = new CountedFactory(deleted);
    // Traced: AddRef gives 1. The held pointer raises it to 2 and drops it back to 1 at the end of
    // its scope. The final Release gives 0 and deletes the object.
    EXPECT_EQ(factory->AddRef(), 1);
    {
        const boost::intrusive_ptr<Proc::IFactoryDataVideo> held(factory);
        EXPECT_EQ(factory->GetRefCount(), 2);
    }
    EXPECT_FALSE(deleted);
    EXPECT_EQ(factory->Release(), 0);
    EXPECT_TRUE(deleted);
}

TEST(CoreManagerFactoriesTest, ExistOnlyWhileTheCoreRuns)
{
    Core::CoreManager& core = Core::CoreManager::Instance();
    // Stops the core first, so a run left by another test cannot hide the stopped state.
    core.Uninitialize();
    EXPECT_EQ(core.GetEffectFactory(), nullptr);
    EXPECT_EQ(core.GetDataVideoFFFactory(), nullptr);
    EXPECT_EQ(core.GetFilterFactory(), nullptr);

    core.Initialize({}, {}, nullptr, nullptr);
    EXPECT_NE(core.GetEffectFactory(), nullptr);
    EXPECT_NE(core.GetFilterFactory(), nullptr);
    // Equal because the core keeps one video-data factory, rather than making one per call.
    EXPECT_EQ(core.GetDataVideoFFFactory(), core.GetDataVideoFFFactory()) << "one factory for the process";
    core.Uninitialize();
}

TEST(CoreManagerFactoriesTest, VideoDataComeFromPicturesQtReads)
{
    Core::CoreManager& core = Core::CoreManager::Instance();
    core.Initialize({}, {}, nullptr, nullptr);
    const auto factory = core.GetDataVideoFFFactory();
    ASSERT_NE(factory, nullptr);

    const QTemporaryDir folder;
    // A still 5x3 picture, so Open must report exactly that size and one frame.
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString png = folder.filePath("clip.png");
    ASSERT_TRUE(image.save(png, "PNG"));
    // Plain text, which content-based detection cannot read as any picture format, whatever the
    // file's name.
    QFile text(folder.filePath("clip.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no frames here");
    text.close();

    const auto video = factory->Open({1, 13, 1}, QFile::encodeName(png).toStdString(), false);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->GetWidth(), 5);
    EXPECT_EQ(video->GetHeight(), 3);
    EXPECT_EQ(video->GetFrameCount(), 1);
    EXPECT_TRUE(factory->CanOpen(QFile::encodeName(png).toStdString()));
    EXPECT_FALSE(factory->CanOpen(QFile::encodeName(text.fileName()).toStdString()));
    EXPECT_EQ(factory->Open({1, 13, 1}, QFile::encodeName(text.fileName()).toStdString(), false), nullptr);
    core.Uninitialize();
}

} // namespace
