/*
 * Defines the out-of-line destructors of the engine's interfaces and the small file helpers, then
 * three self-contained collaborators: an event tracer, an offline emulator that reads a flag file
 * at every check, and a downloader that copies files from a local folder. None of them shares
 * state with another. Only the tracer guards its data, a bounded list of records behind a mutex,
 * so trace() and records() may run on different threads.
 */
#include "App/EventTracer.h"
#include "App/FileFunctions.h"
#include "App/INetworkStateChecker.h"
#include "App/IPostProcessor.h"
#include "App/IRemoteResource.h"
#include "App/IRemoteResourceScheduler.h"
#include "App/IValidator.h"
#include "App/NetworkStateEmulator.h"
#include "App/ResourceDownloaderFileMock.h"

#include <QUrl>

#include <glog/logging.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace App {

// These are defined here once, so that each interface's vtable and type information are emitted in
// this library.
IValidator::~IValidator() = default;
IPostProcessor::~IPostProcessor() = default;
// The default does nothing, so a post-processor that does not override it runs its current work to
// the end when the engine aborts.
void IPostProcessor::abort() {}
IEventTracer::~IEventTracer() = default;
INetworkStateChecker::~INetworkStateChecker() = default;
IResourceDownloader::~IResourceDownloader() = default;
IRemoteResource::~IRemoteResource() = default;
IRemoteResource::IListener::~IListener() = default;
IRemoteResourceScheduler::~IRemoteResourceScheduler() = default;

bool fileExists(const ioPath& path)
{
    return path.exists();
}

// Uses open, fstat and read so that only regular files are accepted: a directory or FIFO gives
// false. An empty file gives an empty buffer and true. A file that shrinks while it is read makes
// read return 0, and the call fails. Reads take at most 4 MiB at a time and are retried on EINTR.
bool readWholeFileToBuffer(const ioPath& path, std::vector<unsigned char>& buffer)
{
    const int file = ::open(path.utf8string().c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat status {};
    bool ok = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode);
    if (ok) {
        buffer.resize(static_cast<std::size_t>(status.st_size));
        std::size_t done = 0;
        constexpr std::size_t block = std::size_t{4} << 20;
        while (ok && done < buffer.size()) {
            const ssize_t count = ::read(file, buffer.data() + done, std::min(block, buffer.size() - done));
            if (count < 0 && errno == EINTR)
                continue;
            ok = count > 0;
            if (ok)
                done += static_cast<std::size_t>(count);
        }
        // A file that grew while it was read is read to its size at the start.
    }
    ::close(file);
    return ok;
}

// Gives false both when the file was absent and when removal failed; the error_code overload keeps
// it from throwing.
bool removeFile(const ioPath& path)
{
    std::error_code error;
    return std::filesystem::remove(path.utf8string(), error);
}

EventTracer::EventTracer(Params params)
    : m_params(std::move(params))
{
}

EventTracer::~EventTracer() = default;

// Logging is filtered by the event set, where an empty set means all, but every event is recorded.
// Logging happens before the lock is taken, so a slow log does not hold up records().
void EventTracer::trace(Event event, const TraceRecord& record)
{
    const auto code = static_cast<std::int32_t>(event);
    if (m_params.log && (m_params.events.empty() || m_params.events.count(code) != 0))
        VLOG(1) << "resource event " << code << ": " << record.text;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Only the newest kKeptRecords entries are kept; the oldest is dropped once the list grows
    // past that.
    m_records.emplace_back(event, record);
    if (m_records.size() > kKeptRecords)
        m_records.pop_front();
}

std::vector<std::pair<IEventTracer::Event, IEventTracer::TraceRecord>> EventTracer::records() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The records are copied under the lock, so the caller gets a snapshot that later traces do
    // not change.
    return {m_records.begin(), m_records.end()};
}

NetworkStateEmulator::NetworkStateEmulator(ioPath file)
    : m_file(std::move(file))
{
}

NetworkStateEmulator::~NetworkStateEmulator() = default;

// Example: a file holding "offline \r\nmore" is cut at the first line break to "offline ", then
// trimmed to "offline", so isOnline returns false.
bool NetworkStateEmulator::isOnline() const
{
    if (m_file.empty())
        return true;
    std::ifstream stream(m_file.utf8string(), std::ios::binary);
    // Only the first line counts; a large file is not read any further.
    std::string line(64, '\0');
    stream.read(line.data(), static_cast<std::streamsize>(line.size()));
    line.resize(static_cast<std::size_t>(std::max<std::streamsize>(stream.gcount(), 0)));
    line = line.substr(0, line.find_first_of("\r\n"));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    if (line == "offline" || line == "0")
        return false;
    if (line == "online" || line == "1")
        return true;
    // A missing or unreadable file yields zero bytes and an empty line, and ends up here. exchange
    // makes the warning appear once per emulator, even across threads.
    if (!m_warned.exchange(true))
        LOG(WARNING) << "The offline emulation file " << m_file.utf8string()
                     << " cannot be read or says neither \"offline\" nor \"online\": no emulation";
    return true;
}

// A chunk size below 1 is raised to 1, so the copy loop always makes progress.
ResourceDownloaderFileMock::ResourceDownloaderFileMock(ioPath folder, int chunkSize)
    : m_folder(std::move(folder))
    , m_chunkSize(std::max(chunkSize, 1))
{
}

ResourceDownloaderFileMock::~ResourceDownloaderFileMock() = default;

void ResourceDownloaderFileMock::start(const Request& request, Completion done)
{
    const QString path = QUrl(QString::fromStdString(request.url)).path();
    // relative_path drops the root and lexically_normal folds "..". Example: "/x/../../etc"
    // becomes "x/../../etc", then "../etc", whose first element is ".." and is refused. "/"
    // becomes empty and is refused too.
    const std::filesystem::path relative = std::filesystem::path(path.toStdString()).relative_path().lexically_normal();
    if (relative.empty() || *relative.begin() == "..")
        return done("refused path " + path.toStdString());
    std::ifstream source(std::filesystem::path(m_folder.utf8string()) / relative, std::ios::binary);
    std::ofstream target(request.target.utf8string(), std::ios::binary | std::ios::trunc);
    if (!source || !target)
        return done("cannot copy " + relative.string());
    std::string chunk(static_cast<std::size_t>(m_chunkSize), '\0');
    std::uint64_t copied = 0;
    while (source) {
        source.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto count = static_cast<std::size_t>(source.gcount());
        copied += count;
        // The count is checked before writing, so the chunk that crosses the cap is never written.
        // With maxBytes 0, any non-empty file is refused.
        if (copied > request.maxBytes)
            return done("the body is larger than allowed");
        target.write(chunk.data(), static_cast<std::streamsize>(count));
    }
    target.close();
    // The loop ends when a read reaches end of file. Only bad() marks a real read error; a failed
    // write or close shows on the target stream.
    done(source.bad() || !target ? "cannot copy " + relative.string() : std::string());
}

// start() finishes and calls done before it returns, so there is never a transfer in progress to
// stop.
void ResourceDownloaderFileMock::cancel() {}

} // namespace App
