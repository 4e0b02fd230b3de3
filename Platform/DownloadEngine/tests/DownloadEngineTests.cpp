/*
 * Exercises the download engine through ResourceDownloadManager: queue order and sharing,
 * validation and cached files, offline emulation, header filtering, the address and redirect
 * policy, byte caps and deadlines, TLS trust, and shutdown at process exit. Most tests inject
 * RecordingDownloader, which answers synchronously; the network tests leave the downloader unset
 * and talk to a local TestHttpServer. A test either runs the queue on its own thread with
 * processCurrentQueue or starts the engine's thread and waits on a ResourceWatch, aborting at the
 * end. Descriptors and bundles live in deques in the fixture because the engine keeps pointers to
 * them.
 */
#include "LogCapture.h"
#include "ResourceWatch.h"
#include "TestHttpServer.h"

#include "App/EventTracer.h"
#include "App/FileFunctions.h"
#include "App/IPostProcessor.h"
#include "App/IRemoteResourceScheduler.h"
#include "App/IResourceDownloader.h"
#include "App/IValidator.h"
#include "App/NetworkStateEmulator.h"
#include "App/ResourceDownloadManager.h"
#include "App/ResourceDownloaderFileMock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using App::IRemoteResource;
using TestSupport::ResourceWatch;

// Reads the whole file as bytes; a missing file yields an empty string.
std::string ReadText(const ioPath& path)
{
    std::ifstream stream(path.utf8string(), std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

void WriteText(const ioPath& path, const std::string& text)
{
    // The temporary stream is flushed and closed at the end of the statement, before the next line
    // runs.
    std::ofstream(path.utf8string(), std::ios::binary) << text;
}

// Answers every request at once with a body made from the address, and records the requests.
class RecordingDownloader final : public App::IResourceDownloader
{
public:
    // The request is recorded under the mutex because the engine may call from its own thread
    // while the test reads from another.
    void start(const Request& request, Completion done) override
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(request);
        }
        // A failure writes nothing and reports a non-empty reason.
        if (m_fail)
            return done("scripted failure");
        // The body names its URL, so a test can tell which request produced a file.
        WriteText(request.target, "body of " + request.url);
        done({});
    }
    void cancel() override {}

    // Returns a copy, so callers iterate without holding the lock.
    std::vector<Request> requests() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }
    std::vector<std::string> urls() const
    {
        std::vector<std::string> urls;
        for (const auto& request : requests())
            urls.push_back(request.url);
        return urls;
    }
    void setFail(bool fail) { m_fail = fail; }

private:
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
    bool m_fail = false;
};

// Answers with a scripted result and records what lay at the final path while it was asked.
class ScriptedValidator final : public App::IValidator
{
public:
    explicit ScriptedValidator(Result result)
        : m_result(result)
    {
    }
    Result validate(const App::ResourceDescriptor* descriptor) const override
    {
        // Only the last call's path is kept.
        ++calls;
        checkedPath = descriptor->localPath.utf8string();
        return m_result;
    }
    Result m_result;
    mutable std::atomic<int> calls{0};
    mutable std::string checkedPath;
};

class DownloadEngine : public ::testing::Test
{
protected:
    // Each descriptor stages in "<name>.dat0.tmp" and lands in "<name>.dat" inside the fixture's
    // temporary folder; checkCrc and engineSwitch default to 0.
    App::ResourceDescriptor* Add(const std::string& name, const std::string& url, int checkCrc = 0,
                                 int engineSwitch = 0)
    {
        App::ResourceDescriptor& descriptor = m_descriptors.emplace_back();
        descriptor.initialized = 1;
        descriptor.name = name;
        descriptor.folder = "things";
        descriptor.localPath = ioPath(m_folder.path().toStdString()) / ioPath(name + ".dat");
        descriptor.temporaryPath = ioPath(m_folder.path().toStdString()) / ioPath(name + ".dat0.tmp");
        descriptor.receivedPath = descriptor.localPath;
        descriptor.url = url;
        descriptor.checkCrc = checkCrc;
        descriptor.engineSwitch = engineSwitch;
        return &descriptor;
    }

    const App::ResourceDescriptorBundle* Bundle(std::initializer_list<const App::ResourceDescriptor*> descriptors)
    {
        // Adding to a deque at the end keeps the addresses of earlier bundles valid.
        return &m_bundles.emplace_back(descriptors);
    }

    void Init(App::ResourceDownloadManager& engine, App::ResourceDownloadManager::Params params = {})
    {
        // Set on every call because m_dependencies is reused by each case of a loop.
        m_dependencies.tracer = m_tracer;
        engine.init(params, m_dependencies);
    }

    QTemporaryDir m_folder;
    std::deque<App::ResourceDescriptor> m_descriptors;
    std::deque<App::ResourceDescriptorBundle> m_bundles;
    std::shared_ptr<App::EventTracer> m_tracer = std::make_shared<App::EventTracer>(App::EventTracer::Params{});
    std::shared_ptr<RecordingDownloader> m_downloader = std::make_shared<RecordingDownloader>();
    App::ResourceDownloadManager::Dependencies m_dependencies;
};

TEST_F(DownloadEngine, OnlyHttpsOrLoopbackHttpReachesTheDownloader)
{
    struct Case
    {
        const char* fault;
        const char* url;
        bool sent;
    };
    // The https case passes because the recording downloader never contacts the network; only the
    // engine's address check is under test.
    const Case cases[] = {
        {"plain_http_to_a_remote_host", "http://192.0.2.1/x.dat", false},
        {"plain_http_to_a_name_that_may_not_be_loopback", "http://localhost:1/x.dat", false},
        {"another_scheme", "ftp://127.0.0.1/x.dat", false},
        {"file_scheme", "file:///etc/passwd", false},
        {"not_an_address", "::::", false},
        {"https_anywhere", "https://downloads.invalid/x.dat", true},
        {"loopback_range", "http://127.0.0.2:1/x.dat", true},
        {"loopback_v6", "http://[::1]:1/x.dat", true},
    };
    for (const Case& c : cases) {
        // A fresh downloader and manager for each case, so request counts do not carry over.
        auto downloader = std::make_shared<RecordingDownloader>();
        m_dependencies.downloader = downloader;
        App::ResourceDownloadManager engine;
        Init(engine);
        ResourceWatch watch(engine.getMainScheduler()->schedule(Bundle({Add(c.fault, c.url)}), 0, 0));
        // Runs the queued work on the test thread; no engine thread is started.
        engine.processCurrentQueue();
        EXPECT_EQ(downloader->requests().size(), c.sent ? 1u : 0u) << c.fault;
        EXPECT_EQ(watch.Wait(), c.sent ? IRemoteResource::Ready : IRemoteResource::Failed) << c.fault;
    }
}

TEST_F(DownloadEngine, InitQueueGoesFirstAndSharedResourcesAreFetchedOnce)
{
    m_dependencies.downloader = m_downloader;
    App::ResourceDownloadManager engine;
    Init(engine);
    const auto* model = Add("model", "https://models.invalid/model");
    const auto* list = Add("list", "https://lists.invalid/list");
    const auto* other = Add("other", "https://models.invalid/other");
    // Both main bundles share model, so four scheduled descriptors make three requests; the init
    // bundle is scheduled last and with a lower priority, yet its URL comes first.
    ResourceWatch main(engine.getMainScheduler()->schedule(Bundle({model, other}), 2, 0));
    ResourceWatch again(engine.getMainScheduler()->schedule(Bundle({model}), 2, 0));
    ResourceWatch init(engine.getInitScheduler()->schedule(Bundle({list}), 0, 0));
    engine.startEventLoopThread();
    EXPECT_EQ(main.Wait(), IRemoteResource::Ready);
    EXPECT_EQ(again.Wait(), IRemoteResource::Ready);
    EXPECT_EQ(init.Wait(), IRemoteResource::Ready);
    engine.joinEventLoopThread();
    const auto urls = m_downloader->urls();
    ASSERT_EQ(urls.size(), 3u);
    EXPECT_EQ(urls.front(), list->url);
    EXPECT_EQ(ReadText(model->localPath), "body of " + model->url);
    // The staging file is gone once the body is placed.
    EXPECT_FALSE(App::fileExists(model->temporaryPath));
}

TEST_F(DownloadEngine, CallbacksOfTheInitQueueScheduleBeforeTheMainQueueStarts)
{
    m_dependencies.downloader = m_downloader;
    App::ResourceDownloadManager engine;
    Init(engine);
    const auto* first = Add("first", "https://lists.invalid/first");
    const auto* second = Add("second", "https://lists.invalid/second");
    const auto* model = Add("model", "https://models.invalid/model");
    const auto* secondBundle = Bundle({second});
    App::RemoteResourceEventHandlerCallback chain;
    // Only Ready and Failed reach the callback.
    chain.setNotificationParams({false, {IRemoteResource::Ready, IRemoteResource::Failed}, 0.01});
    std::unique_ptr<ResourceWatch> secondWatch;
    // The callback runs while the init queue is processed, so second joins the init queue before
    // model on the main queue starts, as the expected URL order shows.
    chain.setCallback([&](IRemoteResource::State, const App::ResourceDescriptorBundle*) {
        secondWatch = std::make_unique<ResourceWatch>(engine.getInitScheduler()->schedule(secondBundle, 0, 0));
    });
    ResourceWatch main(engine.getMainScheduler()->schedule(Bundle({model}), 0, 0));
    chain.registerWithin(engine.getInitScheduler()->schedule(Bundle({first}), 0, 0));
    engine.processCurrentQueue();
    EXPECT_EQ(main.Wait(), IRemoteResource::Ready);
    EXPECT_EQ(m_downloader->urls(), (std::vector<std::string>{first->url, second->url, model->url}));
}

TEST_F(DownloadEngine, EmptyOrLateRegisteredResourcesStillReportTheirEnd)
{
    m_dependencies.downloader = m_downloader;
    App::ResourceDownloadManager engine;
    Init(engine);
    // An empty bundle has nothing to fetch and ends Failed.
    IRemoteResource* empty = engine.getMainScheduler()->schedule(Bundle({}), 0, 0);
    IRemoteResource* done = engine.getMainScheduler()->schedule(Bundle({Add("a", "https://x.invalid/a")}), 0, 0);
    engine.processCurrentQueue();
    // Watches attached after the work is done still receive the final state.
    ResourceWatch lateEmpty(empty);
    ResourceWatch lateDone(done);
    engine.processCurrentQueue();
    EXPECT_EQ(lateEmpty.Wait(), IRemoteResource::Failed);
    EXPECT_EQ(lateDone.Wait(), IRemoteResource::Ready);
    // The late watcher gets exactly one state, not a replay of every step.
    EXPECT_EQ(lateDone.codes().size(), 1u);
}

TEST_F(DownloadEngine, AFreshDownloadCountsOnlyWhenTheValidatorMatches)
{
    struct Case
    {
        const char* fault;
        App::IValidator::Result result;
        bool ready;
    };
    // Only Match places the download; Mismatch and NotRegistered both end Failed with no file at
    // the final path.
    const Case cases[] = {
        {"match_is_placed", App::IValidator::Match, true},
        {"mismatch_leaves_nothing", App::IValidator::Mismatch, false},
        {"unregistered_download_is_not_trusted", App::IValidator::NotRegistered, false},
    };
    for (const Case& c : cases) {
        const auto validator = std::make_shared<ScriptedValidator>(c.result);
        m_dependencies.downloader = m_downloader;
        m_dependencies.validator = validator;
        App::ResourceDownloadManager engine;
        Init(engine);
        // checkCrc 1 makes the engine consult the validator.
        const auto* descriptor = Add(c.fault, "https://x.invalid/" + std::string(c.fault), 1);
        ResourceWatch watch(engine.getMainScheduler()->schedule(Bundle({descriptor}), 0, 0));
        engine.processCurrentQueue();
        EXPECT_EQ(watch.Wait(), c.ready ? IRemoteResource::Ready : IRemoteResource::Failed) << c.fault;
        // The validator sees a staging file, never the final path.
        EXPECT_NE(validator->checkedPath, descriptor->localPath.utf8string()) << c.fault;
        // The staging file the validator saw is removed in every case, as is the temporary path.
        EXPECT_EQ(App::fileExists(descriptor->localPath), c.ready) << c.fault;
        EXPECT_FALSE(App::fileExists(ioPath(validator->checkedPath))) << c.fault;
        EXPECT_FALSE(App::fileExists(descriptor->temporaryPath)) << c.fault;
    }
}

TEST_F(DownloadEngine, ACachedFileIsRefetchedOnlyOnAKnownMismatch)
{
    struct Case
    {
        const char* fault;
        App::IValidator::Result result;
        int engineSwitch;
        bool fetched;
    };
    const Case cases[] = {
        {"valid_cache_is_used", App::IValidator::Match, 1, false},
        {"corrupt_cache_is_replaced", App::IValidator::Mismatch, 1, true},
        {"cache_without_list_is_kept", App::IValidator::NotRegistered, 1, false},
        {"uncacheable_kind_is_always_fetched", App::IValidator::Match, 0, true},
    };
    for (const Case& c : cases) {
        auto downloader = std::make_shared<RecordingDownloader>();
        m_dependencies.downloader = downloader;
        // A fresh download must pass too; the cached file is what the case is about.
        m_dependencies.validator = std::make_shared<ScriptedValidator>(c.result == App::IValidator::Mismatch
                                                                           ? App::IValidator::Match
                                                                           : c.result);
        if (c.result == App::IValidator::Mismatch) {
            // Mismatch for the cached file, match for the fresh one.
            struct Sequence final : App::IValidator
            {
                // The first call judges the cached file and the second the fresh download.
                Result validate(const App::ResourceDescriptor*) const override { return calls++ == 0 ? Mismatch : Match; }
                mutable int calls = 0;
            };
            m_dependencies.validator = std::make_shared<Sequence>();
        }
        App::ResourceDownloadManager engine;
        Init(engine);
        const auto* descriptor = Add(c.fault, "https://x.invalid/" + std::string(c.fault), 1, c.engineSwitch);
        // A file already at the final path is the cache the engine may keep.
        WriteText(descriptor->localPath, "cached");
        ResourceWatch watch(engine.getMainScheduler()->schedule(Bundle({descriptor}), 0, 0));
        engine.processCurrentQueue();
        EXPECT_EQ(watch.Wait(), IRemoteResource::Ready) << c.fault;
        EXPECT_EQ(downloader->requests().size(), c.fetched ? 1u : 0u) << c.fault;
        // A fetch replaces the cached text with the recorded body; a kept cache leaves "cached".
        // engineSwitch 0 is fetched even though the validator matches.
        EXPECT_EQ(ReadText(descriptor->localPath), c.fetched ? "body of " + descriptor->url : "cached") << c.fault;
    }
}

TEST_F(DownloadEngine, OfflineEmulationSendsNothing)
{
    const ioPath file = ioPath(m_folder.path().toStdString()) / ioPath("offline.txt");
    // An "offline" emulation file makes the engine fail the job without calling the downloader.
    WriteText(file, "offline\n");
    m_dependencies.downloader = m_downloader;
    m_dependencies.networkStateChecker = std::make_shared<App::NetworkStateEmulator>(file);
    App::ResourceDownloadManager engine;
    Init(engine);
    ResourceWatch watch(engine.getMainScheduler()->schedule(Bundle({Add("a", "https://x.invalid/a")}), 0, 0));
    engine.processCurrentQueue();
    EXPECT_EQ(watch.Wait(), IRemoteResource::Failed);
    EXPECT_TRUE(m_downloader->requests().empty());
}

TEST_F(DownloadEngine, EmulationFileContent)
{
    struct Case
    {
        const char* fault;
        const char* content; // nullptr: no file
        bool online;
        bool warned;
    };
    // The first line decides: "offline" or "0" means offline and "online" or "1" online, a
    // trailing CR being tolerated; anything else, an empty file or no file means online with one
    // warning.
    const Case cases[] = {
        {"offline_word", "offline\nrest", false, false},
        {"offline_digit", "0", false, false},
        {"online_word", "online\r\n", true, false},
        {"online_digit", "1", true, false},
        {"garbage_is_no_emulation", "maybe", true, true},
        {"empty_is_no_emulation", "", true, true},
        {"missing_file_is_no_emulation", nullptr, true, true},
    };
    for (const Case& c : cases) {
        const ioPath file = ioPath(m_folder.path().toStdString()) / ioPath(std::string(c.fault) + ".txt");
        if (c.content)
            WriteText(file, c.content);
        TestSupport::LogCapture log;
        const App::NetworkStateEmulator emulator(file);
        EXPECT_EQ(emulator.isOnline(), c.online) << c.fault;
        // Two queries, yet at most one warning per emulator.
        EXPECT_EQ(emulator.isOnline(), c.online) << c.fault;
        EXPECT_EQ(log.Count(google::GLOG_WARNING, "offline emulation"), c.warned ? 1 : 0) << c.fault;
    }
    // An empty path means no emulation at all, online and silent.
    EXPECT_TRUE(App::NetworkStateEmulator(ioPath()).isOnline());
}

TEST_F(DownloadEngine, HeadersWithLineBreaksAreDropped)
{
    m_dependencies.downloader = m_downloader;
    App::ResourceDownloadManager engine;
    App::ResourceDownloadManager::Params params;
    // Three headers carry CR, LF or NUL in the name or value; only "Good" may survive.
    params.headers = {{"Good", "value"}, {"Bad", "a\r\nInjected: 1"}, {"Ba\nd2", "v"}, {"Nul", std::string("a\0b", 3)}};
    TestSupport::LogCapture log;
    Init(engine, params);
    ResourceWatch watch(engine.getMainScheduler()->schedule(Bundle({Add("a", "https://x.invalid/a")}), 0, 0));
    engine.processCurrentQueue();
    ASSERT_EQ(m_downloader->requests().size(), 1u);
    EXPECT_EQ(m_downloader->requests().front().headers, (std::map<std::string, std::string>{{"Good", "value"}}));
    // One warning per dropped header, and the loop below checks that none of them repeats the
    // injected text.
    EXPECT_EQ(log.Count(google::GLOG_WARNING, "Dropped a request header"), 3);
    for (const auto& [severity, line] : log.lines())
        EXPECT_EQ(line.find("Injected"), std::string::npos);
}

TEST_F(DownloadEngine, FileMockServesOnlyItsFolder)
{
    QTemporaryDir served;
    WriteText(ioPath(served.path().toStdString()) / ioPath("a.dat"), std::string(25, 'x'));
    // The mock serves files only from the given folder.
    m_dependencies.downloader = std::make_shared<App::ResourceDownloaderFileMock>(served.path().toStdString(), 10);
    App::ResourceDownloadManager engine;
    Init(engine);
    const auto* inside = Add("inside", "https://x.invalid/a.dat");
    // A URL that climbs out of the served folder must fail and leave no file.
    const auto* outside = Add("outside", "https://x.invalid/../../etc/passwd");
    ResourceWatch insideWatch(engine.getMainScheduler()->schedule(Bundle({inside}), 0, 0));
    ResourceWatch outsideWatch(engine.getMainScheduler()->schedule(Bundle({outside}), 0, 0));
    engine.processCurrentQueue();
    EXPECT_EQ(insideWatch.Wait(), IRemoteResource::Ready);
    EXPECT_EQ(ReadText(inside->localPath), std::string(25, 'x'));
    EXPECT_EQ(outsideWatch.Wait(), IRemoteResource::Failed);
    EXPECT_FALSE(App::fileExists(outside->localPath));
}

TEST_F(DownloadEngine, NetworkFailuresLeaveNoFile)
{
    TestSupport::TestHttpServer server;
    server.setRoute("/ok", {200, "fine", 0, {}});
    server.setRoute("/big", {200, QByteArray(5000, 'b'), 0, {}});
    server.setRoute("/error", {500, "broken", 0, {}});
    // A hop to a plain http remote host, refused by the redirect check.
    server.setRoute("/away", {302, "", 0, {{"Location", "http://192.0.2.1/ok"}}});
    // Redirects to itself until the hop limit ends it.
    server.setRoute("/loop", {302, "", 0, {{"Location", "/loop"}}});
    server.setRoute("/stalled", {200, "never sent", 3600000, {}});
    server.setRoute("/announced", {200, QByteArray(800, 'a'), 0, {}});
    server.setRoute("/unannounced", {200, QByteArray(800, 'u'), 0, {}, 0, false});
    server.setRoute("/small", {200, QByteArray(400, 's'), 0, {}, 0, false});
    struct Case
    {
        const char* fault;
        const char* path;
        bool ready;
        // 0 leaves the engine's 1000-byte cap in force; 500 sets a tighter cap for that
        // descriptor.
        std::uint64_t resourceCap = 0; // below the engine's 1000
    };
    const Case cases[] = {
        {"plain_success", "/ok", true},
        {"missing_resource", "/missing", false},
        {"server_error", "/error", false},
        {"body_over_the_cap", "/big", false},
        {"redirect_to_a_remote_plain_host", "/away", false},
        {"endless_redirects", "/loop", false},
        // Only the idle timeout can end it before the wait below gives up.
        {"stalled_route", "/stalled", false},
        {"announced_length_over_the_resource_cap", "/announced", false, 500},
        {"unannounced_body_over_the_resource_cap", "/unannounced", false, 500},
        {"unannounced_body_within_the_resource_cap", "/small", true, 500},
    };
    // One engine for every case: all are queued before the thread starts and run one after
    // another.
    App::ResourceDownloadManager engine;
    App::ResourceDownloadManager::Params params;
    // 5000 bytes of "/big" exceed this cap.
    params.maxDownloadBytes = 1000;
    // A 1000 ms idle timeout is what ends "/stalled".
    params.transferTimeoutMs = 1000;
    params.transferGraceMs = 3600000;
    Init(engine, params);
    std::vector<std::pair<const App::ResourceDescriptor*, std::unique_ptr<ResourceWatch>>> watches;
    for (const Case& c : cases) {
        App::ResourceDescriptor* descriptor = Add(c.fault, server.base().toStdString() + c.path);
        descriptor->maxBytes = c.resourceCap;
        watches.emplace_back(descriptor,
                             std::make_unique<ResourceWatch>(engine.getMainScheduler()->schedule(Bundle({descriptor}), 0, 0)));
    }
    engine.startEventLoopThread();
    for (std::size_t i = 0; i < watches.size(); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(watches[i].second->Wait(), c.ready ? IRemoteResource::Ready : IRemoteResource::Failed) << c.fault;
        EXPECT_EQ(App::fileExists(watches[i].first->localPath), c.ready) << c.fault;
        EXPECT_FALSE(App::fileExists(watches[i].first->temporaryPath)) << c.fault;
    }
    // Stops the engine's thread before the server and the watches are destroyed.
    engine.abort();
}

TEST_F(DownloadEngine, ATricklingTransferIsCutOffAtItsDeadlineAndTheQueueGoesOn)
{
    // One byte a second keeps the idle timeout from firing; the body would take 1000 s.
    TestSupport::TestHttpServer server;
    const QByteArray body(1000, 't');
    server.setRoute("/announced", {200, body, 0, {}, 1000});
    server.setRoute("/unannounced", {200, body, 0, {}, 1000, false});
    server.setRoute("/next", {200, "fine", 0, {}});
    struct Case
    {
        const char* fault;
        const char* path;
    };
    const Case cases[] = {
        {"trickle_with_a_length", "/announced"},
        {"trickle_without_a_length", "/unannounced"},
    };
    // A fresh engine per case, so each has its own log capture and deadline.
    for (const Case& c : cases) {
        App::ResourceDownloadManager engine;
        App::ResourceDownloadManager::Params params;
        // Deadlines of 1 s + 1000 bytes at 1000 bytes/s, and 1 s + the 2000-byte cap.
        params.maxDownloadBytes = 2000;
        params.transferGraceMs = 1000;
        params.minimumBytesPerSecond = 1000;
        Init(engine, params);
        const auto* trickling = Add(c.fault, server.base().toStdString() + c.path);
        const auto* next = Add(std::string(c.fault) + "_next", server.base().toStdString() + "/next");
        TestSupport::LogCapture log;
        ResourceWatch trickleWatch(engine.getMainScheduler()->schedule(Bundle({trickling}), 0, 0));
        ResourceWatch nextWatch(engine.getMainScheduler()->schedule(Bundle({next}), 0, 0));
        engine.startEventLoopThread();
        EXPECT_EQ(trickleWatch.Wait(), IRemoteResource::Failed) << c.fault;
        // The next job succeeds, so a job cut off by its deadline does not hold up the queue.
        EXPECT_EQ(nextWatch.Wait(), IRemoteResource::Ready) << c.fault;
        // The queue moves on once the failure is reported, whether or not the reply was ended: the
        // transfer is over only when the server sees the connection closed (in milliseconds; 10 s
        // is ample).
        const auto dropped = [&server, &c]() {
            const auto paths = server.droppedPaths();
            return std::find(paths.begin(), paths.end(), QByteArray(c.path)) != paths.end();
        };
        EXPECT_TRUE(QTest::qWaitFor(dropped, 10000)) << c.fault << ": the server still sends the body";
        EXPECT_FALSE(App::fileExists(trickling->localPath)) << c.fault;
        EXPECT_FALSE(App::fileExists(trickling->temporaryPath)) << c.fault;
        // Exactly one warning with the deadline's reason: the recorded reason is reported, not the
        // abort that follows it.
        EXPECT_EQ(log.Count(google::GLOG_WARNING, "the transfer took longer than allowed"), 1) << c.fault;
        engine.abort();
    }
}

// The deadline is 400 ms of grace plus the body at 1000 bytes/s: the announced length of the
// final response, else the 3000-byte cap (3.4 s).
TEST_F(DownloadEngine, TheDeadlineFollowsTheLengthOfTheFinalResponse)
{
    TestSupport::TestHttpServer server;
    // 600 ms for 1000 bytes: past the grace, well within the deadline of 1.4 s.
    const TestSupport::TestHttpServer::Route honest{200, QByteArray(1000, 'h'), 0, {}, 60, true, 100};
    server.setRoute("/honest", honest);
    TestSupport::TestHttpServer::Route unannounced = honest;
    unannounced.sendLength = false;
    server.setRoute("/unannounced", unannounced);
    server.setRoute("/hop", {302, "", 0, {{"Location", "/unannounced"}}});
    // 200 bytes announced (a deadline of 0.6 s) that would take 5 s, longer than the cap allows.
    server.setRoute("/slow", {200, QByteArray(200, 's'), 0, {}, 250, true, 10});
    struct Case
    {
        const char* fault;
        const char* path;
        bool ready;
    };
    const Case cases[] = {
        {"honest_body_cut_off_after_the_grace", "/honest", true},
        {"redirect_head_takes_the_allowance_of_the_body_after_it", "/hop", true},
        {"slow_body_kept_until_the_caps_deadline", "/slow", false},
    };
    // The cap alone would allow 3400 ms, so finishing sooner shows the deadline followed the final
    // response's length.
    const qint64 capDeadlineMs = 400 + 3000;
    for (const Case& c : cases) {
        App::ResourceDownloadManager engine;
        App::ResourceDownloadManager::Params params;
        params.maxDownloadBytes = 3000;
        params.transferGraceMs = 400;
        params.minimumBytesPerSecond = 1000;
        Init(engine, params);
        const auto* descriptor = Add(c.fault, server.base().toStdString() + c.path);
        ResourceWatch watch(engine.getMainScheduler()->schedule(Bundle({descriptor}), 0, 0));
        QElapsedTimer elapsed;
        elapsed.start();
        engine.startEventLoopThread();
        // A longer wait than usual, so a missed deadline shows as a wrong state rather than a
        // timeout.
        EXPECT_EQ(watch.Wait(10000), c.ready ? IRemoteResource::Ready : IRemoteResource::Failed) << c.fault;
        // The slow body fails near 600 ms, and the hop's unannounced body finishes in about 600 ms
        // under the cap's 3400 ms.
        EXPECT_LT(elapsed.elapsed(), capDeadlineMs) << c.fault;
        EXPECT_EQ(App::fileExists(descriptor->localPath), c.ready) << c.fault;
        engine.abort();
    }
}

class DownloadEngineTls : public DownloadEngine
{
protected:
    // A certificate authority and a server certificate are made once for the suite in a folder
    // that lives until the suite ends.
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<QTemporaryDir>();
        s_certificates = TestSupport::MakeCertificates(s_folder->path());
        // Trusted explicitly, for this process only: the engine itself never relaxes verification.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates({s_certificates.authority});
        QSslConfiguration::setDefaultConfiguration(configuration);
    }
    // Removes the certificate files; the default configuration keeps trusting the authority for
    // the rest of the process.
    static void TearDownTestSuite() { s_folder.reset(); }

    static inline std::unique_ptr<QTemporaryDir> s_folder;
    static inline TestSupport::TestCertificates s_certificates;
};

TEST_F(DownloadEngineTls, TrustedCertificateIsAcceptedAndNoDowngradeFollows)
{
    TestSupport::TestHttpServer plain;
    plain.setRoute("/ok", {200, "plain", 0, {}});
    TestSupport::TestHttpServer server(s_certificates.server, s_certificates.serverKey);
    server.setRoute("/ok", {200, "secret model", 0, {}});
    // An https hop to plain http on the loopback address: allowed as an address, refused as a
    // downgrade.
    server.setRoute("/down", {302, "", 0, {{"Location", plain.base().toUtf8() + "/ok"}}});
    App::ResourceDownloadManager engine;
    Init(engine);
    const auto* secure = Add("secure", server.base().toStdString() + "/ok");
    const auto* downgraded = Add("downgraded", server.base().toStdString() + "/down");
    ResourceWatch secureWatch(engine.getMainScheduler()->schedule(Bundle({secure}), 0, 0));
    ResourceWatch downgradedWatch(engine.getMainScheduler()->schedule(Bundle({downgraded}), 0, 0));
    engine.startEventLoopThread();
    EXPECT_EQ(secureWatch.Wait(), IRemoteResource::Ready);
    EXPECT_EQ(ReadText(secure->localPath), "secret model");
    EXPECT_EQ(downgradedWatch.Wait(), IRemoteResource::Failed);
    // The plain server receiving nothing shows the downgrade was refused before any request went
    // out.
    EXPECT_TRUE(plain.requests().empty());
    engine.abort();
}

TEST_F(DownloadEngineTls, UntrustedCertificateFails)
{
    QTemporaryDir other;
    // A second authority the process does not trust signs this server's certificate.
    const TestSupport::TestCertificates stranger = TestSupport::MakeCertificates(other.path());
    TestSupport::TestHttpServer server(stranger.server, stranger.serverKey);
    server.setRoute("/ok", {200, "forged model", 0, {}});
    App::ResourceDownloadManager engine;
    Init(engine);
    const auto* descriptor = Add("forged", server.base().toStdString() + "/ok");
    ResourceWatch watch(engine.getMainScheduler()->schedule(Bundle({descriptor}), 0, 0));
    engine.startEventLoopThread();
    EXPECT_EQ(watch.Wait(), IRemoteResource::Failed);
    EXPECT_FALSE(App::fileExists(descriptor->localPath));
    EXPECT_FALSE(App::fileExists(descriptor->temporaryPath));
    // No request arrives, so nothing was sent over the rejected connection.
    EXPECT_TRUE(server.requests().empty());
    engine.abort();
}

// Holds every transfer until it is cancelled.
class HeldDownloader final : public App::IResourceDownloader
{
public:
    // Never reports completion, so the job stays running; the bytes written to the target show
    // whether the engine later removes its staging file.
    void start(const Request& request, Completion) override
    {
        WriteText(request.target, "the first bytes");
        started = true;
    }
    void cancel() override {}

    std::atomic<bool> started{false};
};

// Whether a thread of this process bears the name (as the system keeps it, 15 bytes at most).
bool ThreadNamed(const QByteArray& name)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name.left(15))
            return true;
    }
    return false;
}

using DownloadEngineDeathTest = DownloadEngine;

// Globals because the exit handler is a lambda without captures and cannot reach test members.
std::shared_ptr<HeldDownloader> s_heldDownloader;
const App::ResourceDescriptor* s_heldDescriptor = nullptr;

TEST_F(DownloadEngineDeathTest, ExitFromTheStartingThreadAbortsAndJoinsTheEngineBeforeTheExitHandlers)
{
    // Qt ends the editor so, from the GUI thread, when its X connection breaks: the engine's
    // thread, which logs and uses Qt, must be gone before exit() destroys their static objects.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child must end with code 1 from std::exit; the handler ends it with 2 or 3 instead when
    // a check fails, which the parent sees as a failed expectation.
    EXPECT_EXIT(
        {
            s_heldDownloader = std::make_shared<HeldDownloader>();
            m_dependencies.downloader = s_heldDownloader;
            // Left as exit() leaves the editor's.
            auto* engine = new App::ResourceDownloadManager;
            Init(*engine);
            s_heldDescriptor = Add("held", "https://models.invalid/held");
            engine->getMainScheduler()->schedule(Bundle({s_heldDescriptor}), 0, 0);
            engine->startEventLoopThread();
            while (!s_heldDownloader->started)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Made after the statics the engine uses, so it runs while they are still there.
            std::atexit([] {
                // A QThread waited for has yet to leave the system's list of the process's threads.
                for (int waited = 0; waited < 2000 && ThreadNamed("ResourceDownloads"); waited += 5)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                // Still listed after about 2 seconds of polling in 5 ms steps, so the thread
                // outlived the exit.
                if (ThreadNamed("ResourceDownloads")) {
                    std::fputs("the engine's thread ran on while the process ended\n", stderr);
                    std::_Exit(2);
                }
                // The staging file still being there means the held transfer was never given up.
                if (App::fileExists(s_heldDescriptor->temporaryPath)) {
                    std::fputs("the transfer was not given up\n", stderr);
                    std::_Exit(3);
                }
            });
            std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
}

} // namespace
