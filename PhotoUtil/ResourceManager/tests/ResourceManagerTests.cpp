/*
 * Tests the resource manager end to end against a local HTTP test server. The manager first
 * fetches the list of lists (`list.json`), then the three per-kind lists, then the zipped model.
 * It checks each download against a CRC from the previous step and keeps the model in the cache.
 * The fixture builds the served files so the chain of CRCs matches; a test breaks one link by
 * changing a route or calling `Serve` with different bytes. `RunForModel` fixes the order the
 * manager needs: fetch the CRC lists, schedule the descriptor, start the event loop thread, wait
 * for the first status, then join. The remaining tests cover headers, CRC mismatches, a missing
 * list, size caps, cache reuse, a folder-based mock, offline emulation, and destruction during a
 * slow download or an extraction.
 */
#include "ResourceManager.h"

#include "IResourceDescriptorPool.h"
#include "LogCapture.h"
#include "ResourceWatch.h"
#include "TestHttpServer.h"
#include "ZipFixtures.h"

#include "App/FileFunctions.h"
#include "App/IRemoteResourceScheduler.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace {

using App::IRemoteResource;
using TestSupport::ResourceWatch;
using TestSupport::TestHttpServer;

// Builds `{"items":[...]}` with a comma before every record but the first, without escaping, so
// names and hashes must not hold quotes or backslashes. For example, `{{"a","1"}}` gives
// `{"items":[{"name":"a","hash":"1"}]}`, and no items give `{"items":[]}`.
QByteArray ItemsJson(const std::vector<std::pair<std::string, std::string>>& items)
{
    std::string json = R"({"items":[)";
    for (std::size_t i = 0; i < items.size(); ++i)
        json += std::string(i ? "," : "") + R"({"name":")" + items[i].first + R"(","hash":")" + items[i].second + R"("})";
    return QByteArray::fromStdString(json + "]}");
}

// The server of the checksum lists and the model, as the editor finds it.
class ResourceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // By default the served model is the one its list names, so every CRC in the chain
        // matches.
        Serve(m_model, m_model);
        m_headers = {{"Tarsel-Os", "win"}, {"Tarsel-Webuid", "U1D"}, {"User-Agent", "KaleonTest/1.0"}};
    }

    // Serves `served` as the model while the lists name the CRC of `listed`.
    void Serve(const QByteArray& served, const QByteArray& listed)
    {
        // `list.json` names each kind list by the CRC of its exact bytes, and `libraries.json`
        // names the model by the CRC of `listed`. The archive holds `served`, so the model fails
        // validation exactly when `served` and `listed` differ.
        const QByteArray libraries = ItemsJson({{"modelA", TestSupport::Crc32Text(listed)}});
        const QByteArray empty = ItemsJson({});
        m_files = {
            {"/configs/list.json", ItemsJson({{"libraries", TestSupport::Crc32Text(libraries)},
                                              {"backgrounds", TestSupport::Crc32Text(empty)},
                                              {"textures", TestSupport::Crc32Text(empty)}})},
            {"/configs/libraries.json", libraries},
            {"/configs/backgrounds.json", empty},
            {"/configs/textures.json", empty},
            {"/libraries/modelA.dat.zip", TestSupport::ZipBytes({{"modelA.dat", served}})},
        };
        for (const auto& [path, bytes] : m_files)
            m_server.setRoute(path, {200, bytes, 0, {}});
    }

    Kaleon::ResourceManager::Params Params() const
    {
        Kaleon::ResourceManager::Params params;
        params.engineFlag1 = true;
        params.engineFlag2 = true;
        const std::string base = m_server.base().toStdString() + "/-KALEON_RESOURCE-";
        // All three URLs point at the test server, so every request reaches it and is recorded.
        params.aiModelsUrl = params.mediaContentUrl = params.resourcesUrl = base;
        params.urlCacheFolder = m_folder.path().toStdString() + "/urls";
        // The cache lives under the temporary folder; `Cache()` maps a relative path into it.
        params.cacheRoot = m_folder.path().toStdString() + "/resources";
        params.fileMockValue = 10000;
        params.emulationFile = m_emulationFile;
        params.requestHeaders = m_headers;
        return params;
    }

    std::string Cache(const std::string& rest) const { return m_folder.path().toStdString() + "/resources/" + rest; }

    // Starts the manager the way the editor does and waits for the model.
    int RunForModel(Kaleon::ResourceManager& manager)
    {
        manager.DownloadCrcConfigs();
        const auto* bundle = manager.GetDescriptorPool()->GetDescriptor(std::set<Kaleon::ResourceId>{{1, "modelA"}});
        // The watch is attached before the event loop thread starts, and the thread is joined only
        // after `Wait` returns the first status code.
        ResourceWatch watch(manager.GetResourceScheduler()->schedule(bundle, 2, 0));
        manager.StartEventLoopThread();
        const int code = watch.Wait();
        manager.JoinEventLoopThread();
        return code;
    }

    QByteArray ReadModel() const
    {
        QFile file(QString::fromStdString(Cache("libraries/modelA.dat")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Files other than the final ones: archives, temporary and staging files.
    QStringList Leftovers() const
    {
        QStringList leftovers;
        for (const QString folder : {"libraries", "configs"}) {
            for (const QString& name : QDir(QString::fromStdString(Cache(folder.toStdString()))).entryList(QDir::Files)) {
                if (!name.endsWith(".dat") && !name.endsWith(".json"))
                    leftovers << name;
            }
        }
        return leftovers;
    }

    QTemporaryDir m_folder;
    TestHttpServer m_server;
    QByteArray m_model = TestSupport::ModelBytes(200000, 3);
    std::map<QByteArray, QByteArray> m_files; // what the server serves, by path
    std::map<std::string, std::string> m_headers;
    std::string m_emulationFile;
};

TEST_F(ResourceManagerTest, ModelArrivesAfterTheListsWithTheRequestHeaders)
{
    {
        // The manager is scoped so it is destroyed, and its thread finished, before the cache and
        // the server's log are inspected.
        Kaleon::ResourceManager manager(Params());
        EXPECT_EQ(RunForModel(manager), IRemoteResource::Ready);
        // The pool pointer is the same on every call.
        EXPECT_EQ(manager.GetDescriptorPool(), manager.GetDescriptorPool());
    }
    EXPECT_TRUE(ReadModel() == m_model);
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(",").toStdString();

    const auto paths = m_server.paths();
    // Five requests: `list.json` first, then the three kind lists, then the model archive last.
    ASSERT_EQ(paths.size(), 5u);
    EXPECT_EQ(paths.front(), "/configs/list.json");
    EXPECT_EQ(paths.back(), "/libraries/modelA.dat.zip");
    for (const auto& request : m_server.requests()) {
        EXPECT_EQ(request.method, "GET");
        for (const auto& [name, value] : m_headers)
            EXPECT_EQ(request.headers.count(name) ? request.headers.at(name) : "<absent>", value) << name;
    }
}

TEST_F(ResourceManagerTest, ModelWhoseCrcDiffersIsNotKept)
{
    // The archive serves seed-4 bytes while `libraries.json` lists the CRC of the fixture's model.
    Serve(TestSupport::ModelBytes(200000, 4), m_model);
    TestSupport::LogCapture log;
    {
        Kaleon::ResourceManager manager(Params());
        EXPECT_EQ(RunForModel(manager), IRemoteResource::Failed);
    }
    EXPECT_FALSE(App::fileExists(Cache("libraries/modelA.dat")));
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(",").toStdString();
    // Exactly one actualCRC warning: only the model mismatches, and the rejected file is not kept.
    EXPECT_EQ(log.Count(google::GLOG_WARNING, "has actualCRC="), 1);
}

TEST_F(ResourceManagerTest, WithoutTheListOfListsNothingIsAccepted)
{
    // Without `list.json`, none of the kind lists can be validated.
    m_server.setRoute("/configs/list.json", {404, "gone", 0, {}});
    TestSupport::LogCapture log;
    {
        Kaleon::ResourceManager manager(Params());
        EXPECT_EQ(RunForModel(manager), IRemoteResource::Failed);
    }
    // The kind lists were still fetched, and each one went unvalidated.
    const auto paths = m_server.paths();
    for (const char* list : {"/configs/libraries.json", "/configs/backgrounds.json", "/configs/textures.json"})
        EXPECT_EQ(std::count(paths.begin(), paths.end(), QByteArray(list)), 1) << list;
    // One warning for each of the three kind lists and one for the model make at least four.
    EXPECT_GE(log.Count(google::GLOG_WARNING, "No CRC registered for the file="), 4);
    EXPECT_FALSE(App::fileExists(Cache("libraries/modelA.dat")));
}

TEST_F(ResourceManagerTest, AChecksumListOverItsCapIsRefusedWithOrWithoutALength)
{
    // A valid list padded past the lists' cap (a few MiB), far below the models' cap and the
    // JSON reader's: only the cap of its kind refuses it.
    QByteArray padded = m_files.at("/configs/list.json");
    // Five MiB of spaces inserted just before the closing brace keep the JSON valid while pushing
    // its size over the lists' cap.
    padded.insert(padded.size() - 1, QByteArray(5 << 20, ' '));
    struct Case
    {
        const char* fault;
        bool sendLength;
    };
    const Case cases[] = {
        {"oversized_list_with_a_length", true},
        {"oversized_list_without_a_length", false},
    };
    for (const Case& c : cases) {
        // The last argument sets whether a Content-Length is sent, so the cap must hold both
        // against the declared length and against the bytes as they arrive.
        m_server.setRoute("/configs/list.json", {200, padded, 0, {}, 0, c.sendLength});
        TestSupport::LogCapture log;
        {
            Kaleon::ResourceManager manager(Params());
            EXPECT_EQ(RunForModel(manager), IRemoteResource::Failed) << c.fault;
        }
        EXPECT_EQ(log.Count(google::GLOG_WARNING, "the body is larger than allowed"), 1) << c.fault;
        // The refused list is not kept, so no kind list is trusted and the model is not accepted
        // either.
        EXPECT_FALSE(App::fileExists(Cache("configs/list.json"))) << c.fault;
        EXPECT_FALSE(App::fileExists(Cache("libraries/modelA.dat"))) << c.fault;
        EXPECT_TRUE(Leftovers().isEmpty()) << c.fault << Leftovers().join(",").toStdString();
    }
}

TEST_F(ResourceManagerTest, CachedModelIsUsedWhenValidAndReplacedWhenNot)
{
    struct Case
    {
        const char* fault;
        QByteArray cached;
        bool fetched;
    };
    const Case cases[] = {
        {"valid_cache_needs_no_request", m_model, false},
        {"corrupt_cache_is_fetched_again", TestSupport::ModelBytes(200000, 9), true},
    };
    for (const Case& c : cases) {
        // Both cases share the same cache folder; the second case overwrites the model the first
        // one left behind.
        QDir().mkpath(QString::fromStdString(Cache("libraries")));
        QFile cached(QString::fromStdString(Cache("libraries/modelA.dat")));
        ASSERT_TRUE(cached.open(QIODevice::WriteOnly)) << c.fault;
        cached.write(c.cached);
        cached.close();
        // Only requests made by this case are counted, since the server's log carries over between
        // cases.
        const std::size_t before = m_server.requests().size();
        {
            Kaleon::ResourceManager manager(Params());
            EXPECT_EQ(RunForModel(manager), IRemoteResource::Ready) << c.fault;
        }
        const auto paths = m_server.paths();
        EXPECT_EQ(std::count(paths.begin() + static_cast<long>(before), paths.end(), "/libraries/modelA.dat.zip"),
                  c.fetched ? 1 : 0)
            << c.fault;
        // In both cases the cache ends up holding the listed model: kept as it was, or fetched
        // again over the corrupt copy.
        EXPECT_TRUE(ReadModel() == m_model) << c.fault;
    }
}

TEST_F(ResourceManagerTest, FileMockServesTheSameResourcesFromAFolder)
{
    const QString served = m_folder.path() + "/served";
    // Lays out the served files in a folder under the same paths the server uses.
    for (const auto& [path, bytes] : m_files) {
        QDir().mkpath(QFileInfo(served + path).path());
        QFile file(served + path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    Kaleon::ResourceManager::Params params = Params();
    params.useFileMock = true;
    params.fileMockFolder = served.toStdString();
    // A `.invalid` host never resolves, so a success here can only come from the mock folder; the
    // server must also see no request.
    params.aiModelsUrl = params.mediaContentUrl = params.resourcesUrl = "https://files.invalid/-KALEON_RESOURCE-";
    {
        Kaleon::ResourceManager manager(params);
        EXPECT_EQ(RunForModel(manager), IRemoteResource::Ready);
    }
    EXPECT_TRUE(ReadModel() == m_model);
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(ResourceManagerTest, OfflineEmulationSendsNoRequest)
{
    m_emulationFile = m_folder.path().toStdString() + "/offline.txt";
    // With the emulation file in place, scheduling fails without a single request reaching the
    // server.
    std::ofstream(m_emulationFile) << "offline\n";
    {
        Kaleon::ResourceManager manager(Params());
        EXPECT_EQ(RunForModel(manager), IRemoteResource::Failed);
    }
    EXPECT_TRUE(m_server.requests().empty());
}

TEST_F(ResourceManagerTest, DestructionDuringASlowResponseReturnsAtOnceAndCallsNothingBack)
{
    // The model route is given 120000 in the field the other routes leave at 0, and the test
    // expects a reply that never arrives in time.
    m_server.setRoute("/libraries/modelA.dat.zip", {200, "never seen", 120000, {}});
    auto manager = std::make_unique<Kaleon::ResourceManager>(Params());
    manager->DownloadCrcConfigs();
    const auto* bundle = manager->GetDescriptorPool()->GetDescriptor(std::set<Kaleon::ResourceId>{{1, "modelA"}});
    auto watch = std::make_unique<ResourceWatch>(manager->GetResourceScheduler()->schedule(bundle, 2, 0));
    manager->StartEventLoopThread();
    // Waits until the model request has reached the server, so destruction happens while the
    // response is still pending.
    ASSERT_TRUE(QTest::qWaitFor(
        [this]() {
            const auto paths = m_server.paths();
            return std::find(paths.begin(), paths.end(), "/libraries/modelA.dat.zip") != paths.end();
        },
        60000));

    QElapsedTimer timer;
    timer.start();
    manager.reset();
    // Far below the server's delay: the destructor did not wait for the response.
    EXPECT_LT(timer.elapsed(), 60000);
    // Gives a late callback time to arrive before checking that the watch received no code at all.
    QTest::qWait(50);
    EXPECT_TRUE(watch->codes().empty());
    EXPECT_FALSE(App::fileExists(Cache("libraries/modelA.dat")));
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(",").toStdString();
}

TEST_F(ResourceManagerTest, DestructionDuringAnExtractionStopsItAndLeavesNoFile)
{
    // 1 GiB of nearly-zero model data from a 20 MB archive: a ratio the extractor accepts, and an
    // inflation that runs long enough to be caught in the middle.
    const QByteArray chunk = TestSupport::SparseBytes(1 << 20, 7);
    // 1024 copies of a 1 MiB mostly-zero chunk: 1 GiB inflated from about 20 MB.
    m_server.setRoute("/libraries/modelA.dat.zip", {200, TestSupport::RepeatedChunkZip(chunk, 1024), 0, {}});
    TestSupport::LogCapture log;
    auto manager = std::make_unique<Kaleon::ResourceManager>(Params());
    manager->DownloadCrcConfigs();
    const auto* bundle = manager->GetDescriptorPool()->GetDescriptor(std::set<Kaleon::ResourceId>{{1, "modelA"}});
    auto watch = std::make_unique<ResourceWatch>(manager->GetResourceScheduler()->schedule(bundle, 2, 0));
    manager->StartEventLoopThread();
    // The output may have no name until it is complete (O_TMPFILE): it is found among the
    // process's open files.
    const std::string libraries = Cache("libraries/");
    // The largest open file under `libraries` other than the download and the archive, both of
    // whose names contain `modelA.dat0`. `error` is shared, so if the last lookup failed, the
    // result is 0 and the wait simply polls again.
    const auto outputBytes = [&libraries]() {
        std::uintmax_t bytes = 0;
        std::error_code error;
        for (const auto& open : std::filesystem::directory_iterator("/proc/self/fd", error)) {
            const std::string target = std::filesystem::read_symlink(open.path(), error).string();
            // Neither the download (modelA.dat0.tmp) nor the archive (modelA.dat0.zip).
            if (!error && target.rfind(libraries, 0) == 0 && target.find("modelA.dat0") == std::string::npos)
                bytes = std::max(bytes, std::filesystem::file_size(open.path(), error));
        }
        return error ? std::uintmax_t{0} : bytes;
    };
    // Waits until the output passes 8 MiB, so the extraction is certainly under way.
    ASSERT_TRUE(QTest::qWaitFor([&outputBytes]() { return outputBytes() > (std::uintmax_t{8} << 20); }, 60000));

    QElapsedTimer timer;
    timer.start();
    manager.reset();
    // The extraction saw the abort at its next block, instead of inflating the rest. The bound is
    // far above the few milliseconds this takes, for a loaded machine under the sanitizers.
    EXPECT_LT(timer.elapsed(), 2000);
    // One error naming the abort, then no status code, no final file and no staging file left
    // behind.
    EXPECT_EQ(log.Count(google::GLOG_ERROR, ": aborted"), 1);
    EXPECT_TRUE(watch->codes().empty());
    EXPECT_FALSE(App::fileExists(Cache("libraries/modelA.dat")));
    EXPECT_TRUE(Leftovers().isEmpty()) << Leftovers().join(",").toStdString();
}

} // namespace
