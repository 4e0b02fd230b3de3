/*
 * Checks two factory helpers: the resources path, built from the local-data folder and the
 * product's major version, and the photo-data adapter that forwards video-data calls to a wrapped
 * factory. VersionOnly supplies only a version through the customization interface.
 * RecordingFactory remembers the arguments of its last Open and flags its own deletion, so the
 * test can see when the adapter lets go of it.
 */
#include "CoreFactories.h"
#include "PhotoDataFactory.h"

#include "App/ICustomizationManager.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

#include <boost/intrusive_ptr.hpp>

namespace {

// Customization stub whose only varying answer is the product version; the other getters return
// fixed text and locale changes are ignored.
class VersionOnly : public App::ICustomizationManager
{
public:
    explicit VersionOnly(Core::Version version) : m_version(version) {}
    std::string GetProductName() const override { return "Kaleon"; }
    std::string GetOrganizationName() const override { return "Tarsel"; }
    std::string GetPartnerName() const override { return {}; }
    Core::Version GetProductVersion() const override { return m_version; }
    std::string GetModuleName() const override { return "Kaleon"; }
    void SetCurrentLocale(const std::string&) override {}

private:
    Core::Version m_version;
};

// Only the major number reaches the path: 3.7.1 gives the local folder plus /3/resources and
// 12.0.0 gives /12/resources, so releases that differ in minor or patch share one folder.
TEST(ResourcesPathTest, LocalDataThenTheMajorVersion)
{
    const QString local = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    EXPECT_EQ((local + QStringLiteral("/3/resources")).toStdString(),
              Kaleon::GetResourcesPath(VersionOnly({3, 7, 1})).utf8string());
    EXPECT_EQ((local + QStringLiteral("/12/resources")).toStdString(),
              Kaleon::GetResourcesPath(VersionOnly({12, 0, 0})).utf8string());
}

// A video-data factory that records how it is called and when it goes.
class RecordingFactory : public Proc::IFactoryDataVideo
{
public:
    explicit RecordingFactory(bool& destroyed) : m_destroyed(destroyed) {}

    int AddRef() override { return ++m_count; }
    int GetRefCount() const override { return m_count; }
    // Release deletes the object when the count falls to zero, so the private destructor runs only
    // through it and sets the caller's flag.
    int Release() override
    {
        const int count = --m_count;
        if (count == 0)
            delete this;
        return count;
    }
    // Only the exact name yes.mp4 is accepted, which lets the test see that CanOpen is forwarded
    // unchanged.
    bool CanOpen(const std::string& file) const override { return file == "yes.mp4"; }
    boost::intrusive_ptr<Proc::IDataVideo> Open(const Proc::DataVideoApiVersion& api, const std::string& file,
                                                 bool firstFrameOnly) const override
    {
        // The fields are mutable because Open is const; it stores what it was given and returns
        // null.
        lastApi = api;
        lastFile = file;
        lastFirstFrameOnly = firstFrameOnly;
        return nullptr;
    }

    mutable Proc::DataVideoApiVersion lastApi;
    mutable std::string lastFile;
    mutable bool lastFirstFrameOnly = false;

private:
    ~RecordingFactory() override { m_destroyed = true; }

    bool& m_destroyed;
    int m_count = 0;
};

TEST(PhotoDataFactoryTest, ForwardsWithThePhotoEnginesVersionAndReleasesTheWrappedFactoryLast)
{
    bool wrappedGone = false;
    // The count starts at zero, so the adapter's own AddRef is the single reference the wrapped
    // factory holds.
    auto* wrapped = new RecordingFactory(wrappedGone);
    // Held as what it is: through the interface, GCC's speculative devirtualisation would try
    // this file's RecordingFactory on the adapter and warn about the impossible path.
    boost::intrusive_ptr<Proc::PhotoDataFactory> adapter(new Proc::PhotoDataFactory(wrapped));
    EXPECT_EQ(1, adapter->GetRefCount());
    EXPECT_EQ(1, wrapped->GetRefCount()) << "the adapter holds the wrapped factory once";

    EXPECT_TRUE(adapter->CanOpen("yes.mp4"));
    EXPECT_FALSE(adapter->CanOpen("no.mp4"));
    // The caller's 9.9.9 does not reach the wrapped factory, which sees 1.13.1 instead, while the
    // file name and the first-frame flag pass through as given.
    adapter->Open({9, 9, 9}, "clip.mp4", true);
    EXPECT_EQ(1, wrapped->lastApi.major);
    EXPECT_EQ(13, wrapped->lastApi.minor);
    EXPECT_EQ(1, wrapped->lastApi.patch);
    EXPECT_EQ("clip.mp4", wrapped->lastFile);
    EXPECT_TRUE(wrapped->lastFirstFrameOnly);

    // An extra reference and its release leave the count at 1, so the wrapped factory must still
    // be alive; only the reset that drops the last reference deletes the adapter, which releases
    // the wrapped one to zero.
    adapter->AddRef();
    EXPECT_EQ(1, adapter->Release()) << "Release answers the count left";
    EXPECT_FALSE(wrappedGone);
    adapter.reset();
    EXPECT_TRUE(wrappedGone) << "the last reference deletes the adapter, which releases the wrapped factory";
}

} // namespace
