/*
 * Checks the descriptor pool through its public calls, each test in a fresh temporary folder. It
 * covers the fields of every kind's descriptor, and the shared empty bundle for invalid ids and
 * addresses. It also covers one-time building of descriptors and bundles, even under concurrent
 * first requests, the exception for an unknown kind and the CRC naming of address descriptors. The
 * fixture's servers put the marker twice in server 0, leave it out of server 1 and use a local
 * address for server 2, so only URL text is compared.
 */
#include "ResourceDescriptorPool.h"

#include "Networking/Url.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Kaleon::ResourceId;

class DescriptorPool : public ::testing::Test
{
protected:
    // number becomes the tempNameNumber written into temporary and archive names.
    Kaleon::ResourceDescriptorPool::Params Params(std::uint64_t number = 0) const
    {
        return {Root() / ioPath("urls"), Root() / ioPath("cache"), number,
                "https://models.invalid/get/-KALEON_RESOURCE-?again=-KALEON_RESOURCE-",
                "https://media.invalid/static",
                "http://127.0.0.1:9/-KALEON_RESOURCE-"};
    }
    ioPath Root() const { return ioPath(m_folder.path().toStdString()); }
    // Expected paths below the cache root, joined the way the pool joins them.
    std::string Cache(const std::string& rest) const { return m_folder.path().toStdString() + "/cache/" + rest; }

    QTemporaryDir m_folder;
};

// Note: g++ 12 at -O3 reports the strings inside this table's aggregate initialisation as maybe
// uninitialised, a known false positive inside std::string; silenced for this test alone.
#pragma GCC diagnostic push
#if !defined(__clang__) // clang has no such warning
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
TEST_F(DescriptorPool, DescriptorsOfEachKind)
{
    struct Case
    {
        const char* fault;
        ResourceId id;
        std::uint64_t number;
        // Paths are relative to the cache root.
        std::string local, temporary, received, url;
        int checkCrc, unpack, engineSwitch;
        std::uint64_t maxBytes; // 0: the engine's cap
    };
    // The model cases show that only the first marker is replaced and that the number lands in the
    // .tmp and .zip names; the two list kinds carry the 4 MiB cap.
    const Case cases[] = {
        {"model_is_fetched_as_archive", {1, "modelA"}, 0, "libraries/modelA.dat", "libraries/modelA.dat0.tmp",
         "libraries/modelA.dat0.zip", "https://models.invalid/get/libraries/modelA.dat.zip?again=-KALEON_RESOURCE-", 1,
         1, 1, 0},
        {"number_goes_into_temporary_names", {1, "modelA"}, 7, "libraries/modelA.dat", "libraries/modelA.dat7.tmp",
         "libraries/modelA.dat7.zip", "https://models.invalid/get/libraries/modelA.dat.zip?again=-KALEON_RESOURCE-", 1,
         1, 1, 0},
        {"server_without_marker_is_used_unchanged", {2, "sky"}, 0, "backgrounds/sky.jpg", "backgrounds/sky.jpg0.tmp",
         "backgrounds/sky.jpg", "https://media.invalid/static", 1, 0, 1, 0},
        {"texture", {3, "Wood_2"}, 0, "textures/Wood_2.png", "textures/Wood_2.png0.tmp", "textures/Wood_2.png",
         "https://media.invalid/static", 1, 0, 1, 0},
        {"list_of_lists_is_not_checked", {4, "list"}, 0, "configs/list.json", "configs/list.json0.tmp",
         "configs/list.json", "http://127.0.0.1:9/configs/list.json", 0, 0, 0, 4 << 20},
        {"kind_list_is_checked", {5, "libraries"}, 0, "configs/libraries.json", "configs/libraries.json0.tmp",
         "configs/libraries.json", "http://127.0.0.1:9/configs/libraries.json", 1, 0, 0, 4 << 20},
    };
    for (const Case& c : cases) {
        // A new pool per case, since the number is fixed for the life of a pool.
        const Kaleon::ResourceDescriptorPool pool(Params(c.number));
        const App::ResourceDescriptorBundle* bundle = pool.GetDescriptor(std::set<ResourceId>{c.id});
        ASSERT_EQ(bundle->size(), 1u) << c.fault;
        const App::ResourceDescriptor& d = **bundle->begin();
        EXPECT_EQ(d.initialized, 1) << c.fault;
        EXPECT_EQ(d.name, c.id.name) << c.fault;
        // The folder is the first component of the local path, e.g. "libraries".
        EXPECT_EQ(d.folder, c.local.substr(0, c.local.find('/'))) << c.fault;
        EXPECT_EQ(d.localPath.utf8string(), Cache(c.local)) << c.fault;
        EXPECT_EQ(d.temporaryPath.utf8string(), Cache(c.temporary)) << c.fault;
        EXPECT_EQ(d.receivedPath.utf8string(), Cache(c.received)) << c.fault;
        EXPECT_EQ(d.url, c.url) << c.fault;
        EXPECT_EQ(d.checkCrc, c.checkCrc) << c.fault;
        EXPECT_EQ(d.unpack, c.unpack) << c.fault;
        EXPECT_EQ(d.engineSwitch, c.engineSwitch) << c.fault;
        EXPECT_EQ(d.maxBytes, c.maxBytes) << c.fault;
        EXPECT_TRUE(d.extraPath.empty()) << c.fault;
        // Building the descriptor must have created the kind's cache folder.
        EXPECT_TRUE(std::filesystem::is_directory(Cache(d.folder))) << c.fault;
    }
}

#pragma GCC diagnostic pop

TEST_F(DescriptorPool, AnyInvalidIdGivesTheSharedEmptyBundleAndBuildsNothing)
{
    const Kaleon::ResourceDescriptorPool pool(Params());
    // A second pool supplies the empty bundle, so the checks below prove it is shared across
    // pools.
    const Kaleon::ResourceDescriptorPool other(Params());
    struct Case
    {
        const char* fault;
        ResourceId invalid;
    };
    const Case cases[] = {
        {"kind_zero", {0, "sky"}},
        {"empty_name", {2, ""}},
        {"dash_in_name", {2, "a-b"}},
        {"path_in_name", {2, "..%2Fx"}},
        {"separator_in_name", {2, "a/b"}},
        {"non_ascii_letter", {2, "\xC3\xA9t\xC3\xA9"}},
    };
    // Kind 0 is invalid, so this is the shared empty bundle.
    const App::ResourceDescriptorBundle* shared = other.GetDescriptor(std::set<ResourceId>{{0, "x"}});
    for (const Case& c : cases) {
        // The valid id beside the invalid one must not be built either.
        const auto* bundle = pool.GetDescriptor(std::set<ResourceId>{{2, "valid"}, c.invalid});
        EXPECT_EQ(bundle, shared) << c.fault;
        EXPECT_TRUE(bundle->empty()) << c.fault;
    }
    // No cache folder at all means no descriptor was built.
    EXPECT_FALSE(std::filesystem::exists(Cache("")));
    EXPECT_TRUE(pool.GetDescriptor(Networking::Url("not an address"))->empty());
    // An empty address is invalid and gets the same shared bundle.
    EXPECT_EQ(pool.GetDescriptor(Networking::Url("")), shared);
}

TEST_F(DescriptorPool, BundlesAndDescriptorsAreBuiltOnce)
{
    const Kaleon::ResourceDescriptorPool pool(Params());
    const std::set<ResourceId> both{{2, "sky"}, {3, "wood"}};
    const auto* first = pool.GetDescriptor(both);
    EXPECT_EQ(pool.GetDescriptor(both), first);
    const auto* subset = pool.GetDescriptor(std::set<ResourceId>{{3, "wood"}});
    // A subset is its own bundle, yet holds the same descriptor pointer as the full set.
    EXPECT_NE(subset, first);
    ASSERT_EQ(subset->size(), 1u);
    EXPECT_EQ(first->count(*subset->begin()), 1u);
    // The empty id set is valid and gives an empty bundle, without a comparison with the shared
    // one.
    EXPECT_TRUE(pool.GetDescriptor(std::set<ResourceId>{})->empty());

    // Concurrent first requests still build one descriptor and one bundle.
    const Kaleon::ResourceDescriptorPool fresh(Params());
    std::vector<const App::ResourceDescriptorBundle*> seen(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i]() { seen[i] = fresh.GetDescriptor(both); });
    for (auto& thread : threads)
        thread.join();
    for (const auto* bundle : seen)
        EXPECT_EQ(bundle, seen.front());
}

TEST_F(DescriptorPool, UnknownKindThrowsAndLeavesNoHalfBuiltDescriptor)
{
    const Kaleon::ResourceDescriptorPool pool(Params());
    // Thrown twice: the first failure stored nothing, so the second build fails the same way, and
    // a known kind still builds afterwards.
    EXPECT_THROW(pool.GetDescriptor(std::set<ResourceId>{{9, "x"}}), std::out_of_range);
    EXPECT_THROW(pool.GetDescriptor(std::set<ResourceId>{{9, "x"}}), std::out_of_range);
    EXPECT_EQ(pool.GetDescriptor(std::set<ResourceId>{{4, "list"}})->size(), 1u);
}

TEST_F(DescriptorPool, AddressesAreNamedByTheCrcOfTheirText)
{
    const Kaleon::ResourceDescriptorPool pool(Params(3));
    const auto hashName = [](const std::string& text) {
        char name[9];
        // zlib's CRC-32 as the reference, formatted as eight upper-case hex digits like the pool's
        // names.
        std::snprintf(name, sizeof name, "%08lX",
                      crc32_z(0, reinterpret_cast<const Bytef*>(text.data()), text.size()));
        return std::string(name);
    };
    struct Case
    {
        const char* fault;
        std::string url;
        std::string extension;
    };
    const Case cases[] = {
        {"extension_is_kept", "https://cdn.invalid/a/b/photo.jpeg?x=1", ".jpeg"},
        {"no_extension", "https://cdn.invalid/a/b/photo", ""},
        {"no_path", "https://cdn.invalid", ""},
    };
    for (const Case& c : cases) {
        const auto* bundle = pool.GetDescriptor(Networking::Url(c.url));
        ASSERT_EQ(bundle->size(), 1u) << c.fault;
        const App::ResourceDescriptor& d = **bundle->begin();
        // The expected name comes from the Url's own text, the same text the pool hashes.
        const std::string name = hashName(Networking::Url(c.url).toString());
        EXPECT_EQ(d.name, name) << c.fault;
        EXPECT_EQ(d.localPath.utf8string(), m_folder.path().toStdString() + "/urls/" + name + c.extension) << c.fault;
        EXPECT_EQ(d.receivedPath, d.localPath) << c.fault;
        // The temporary name is the file name plus the number 3 and ".tmp".
        EXPECT_EQ(d.temporaryPath.utf8string(), d.localPath.utf8string() + "3.tmp") << c.fault;
        EXPECT_EQ(d.checkCrc, 0) << c.fault;
        EXPECT_EQ(d.unpack, 0) << c.fault;
        EXPECT_EQ(d.url, Networking::Url(c.url).toString()) << c.fault;
        // A second request for the same address returns the same bundle.
        EXPECT_EQ(pool.GetDescriptor(Networking::Url(c.url)), bundle) << c.fault;
    }
    // Address descriptors never create their folder.
    EXPECT_FALSE(std::filesystem::exists(m_folder.path().toStdString() + "/urls"));
}

} // namespace
