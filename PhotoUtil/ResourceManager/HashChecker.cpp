/*
 * Keeps, per group and name, the hashes that checksum lists register, and checks a downloaded
 * file's CRC-32 against them. Parse fills a map of group to name to hash under one mutex, and
 * GetExpectedHash reads it under the same mutex. CalcHash reads the file with no lock held.
 * validate joins the two and reports each comparison to the tracer. A name not yet parsed
 * validates as NotRegistered, so lists are parsed before their resources are validated.
 */
#include "HashChecker.h"

#include "App/IEventTracer.h"
#include "App/ResourceDescriptor.h"
#include "Core/CRC32.h"
#include "Core/DataInputFile.h"
#include "Core/Property.h"
#include "Core/PropertySerializer.h"

#include <glog/logging.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace Kaleon {

namespace {

// Large blocks through one buffer: faster than mapping the file, and memory stays bounded
// whatever the size of a model.
constexpr std::size_t kReadBlock = std::size_t{4} << 20;

// Chains Core::CRC32::Update from 0 over each block; false when the file cannot be opened or a
// read fails.
bool Crc32OfFile(const ioPath& file, std::uint32_t& crc)
{
    const int handle = ::open(file.utf8string().c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return false;
    // Sized to what the file holds and left uninitialised: a small list costs no 4 MiB of zeros.
    struct stat status {};
    // Example: a 10 KiB list gets a 10240-byte buffer; a 100 MiB model gets 4 MiB and 25 full
    // reads. When fstat fails or reports 0 bytes, 64 KiB is used, and a file that grows after
    // fstat is still read to its end.
    const std::size_t size = ::fstat(handle, &status) == 0 && status.st_size > 0
        ? std::min(kReadBlock, static_cast<std::size_t>(status.st_size))
        : std::size_t{64} << 10;
    const std::unique_ptr<unsigned char[]> block(new unsigned char[size]);
    crc = 0;
    bool ok = true;
    for (;;) {
        const ssize_t count = ::read(handle, block.get(), size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            ok = count == 0;
            break;
        }
        crc = Core::CRC32::Update(crc, block.get(), static_cast<std::size_t>(count));
    }
    ::close(handle);
    return ok;
}

} // namespace

struct HashChecker::Impl
{
    std::map<std::string, std::map<std::string, std::string>> hashes;
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex;
    std::shared_ptr<App::IEventTracer> tracer;
};

HashChecker::HashChecker(const std::shared_ptr<App::IEventTracer>& tracer)
    : d(std::make_unique<Impl>())
{
    if (!tracer)
        throw std::invalid_argument("HashChecker: no event tracer");
    d->tracer = tracer;
}

HashChecker::~HashChecker() = default;

void HashChecker::Parse(const ioPath& file, const std::string& group)
{
    const std::lock_guard<std::mutex> lock(d->mutex);
    // Created before the list is read, so the group exists even when the file cannot be opened.
    auto& registered = d->hashes[group];
    try {
        Core::Property root("data");
        Core::PropertySerializer::Deserialize(root, Core::DataInputFile::Create(file), true);
        for (const Core::Property& item : root["items"]) {
            const std::string& name = item["name"].GetString();
            const std::string& hash = item["hash"].GetString();
            d->tracer->trace(App::IEventTracer::Event::HashRegistered, {0, 0, group + "/" + name + "='" + hash + "'"});
            if (registered.count(name) != 0)
                LOG(WARNING) << "Duplicate hash record = " << name;
            registered[name] = hash;
        }
    } catch (const std::exception& error) {
        LOG(ERROR) << "Failed to read '" << file.utf8string() << "': " << error.what();
    }
}

std::string HashChecker::GetExpectedHash(const std::string& group, const std::string& name) const
{
    const std::lock_guard<std::mutex> lock(d->mutex);
    const auto found = d->hashes.find(group);
    if (found == d->hashes.end())
        return {};
    const auto hash = found->second.find(name);
    // A hash registered as an empty string reads the same as none.
    return hash == found->second.end() ? std::string() : hash->second;
}

std::string HashChecker::CalcHash(const ioPath& file) const
{
    std::uint32_t crc = 0;
    if (!file.exists() || !Crc32OfFile(file, crc))
        return {};
    char text[9];
    // Example: crc 0x1A2B gives "00001A2B"; nine bytes hold the eight digits and the terminator.
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(crc));
    return text;
}

App::IValidator::Result HashChecker::validate(const App::ResourceDescriptor* descriptor) const
{
    // Copied out under the lock; the file's CRC is then computed with no lock held, so a long read
    // does not hold up Parse on another thread.
    const std::string expected = GetExpectedHash(descriptor->folder, descriptor->name);
    const std::string actual = CalcHash(descriptor->localPath);
    d->tracer->trace(App::IEventTracer::Event::HashCompared, {0, 0, "exp '" + expected + "' == act '" + actual + "'"});
    // Checked first, so an unregistered file is NotRegistered even when it cannot be read.
    if (expected.empty()) {
        LOG(WARNING) << "No CRC registered for the file=" << descriptor->localPath.utf8string();
        return NotRegistered;
    }
    if (!actual.empty() && actual == expected)
        return Match;
    // An unreadable file is a Mismatch without this warning.
    if (!actual.empty())
        LOG(WARNING) << "Existing file=" << descriptor->localPath.utf8string() << " has actualCRC=" << actual
                     << ", expectedCRC=" << expected;
    return Mismatch;
}

} // namespace Kaleon
