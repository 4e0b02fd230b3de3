#pragma once

#include "ResourceManagerExport.h"

#include "App/IPostProcessor.h"
#include "ioPath.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace Kaleon {

// The post-processor of downloaded archives: writes the archive's first entry to the resource's
// final file and removes the archive, whatever the outcome. The entry's name is never used: only
// its content, under the final file's name. Stored and deflated entries are read raw and checked
// here (size cap, size and CRC-32 against the archive's header) before the final file is put in
// place whole; symbolic links, folders, encrypted entries and other methods are refused. After a
// failure no final file is left. Callable from any thread.
//
// Archives are unpacked before their CRC is checked, so bombs are refused on the way: an entry
// whose declared size exceeds kMaxRatio times its compressed size (plus kRatioSlack) or the free
// space of the destination's disk is refused before it is inflated, and one whose output runs
// past kMaxRatio times the compressed bytes inflated so far (plus kRatioSlack) is refused before
// that output reaches the disk, so at most about kRatioSlack of a bomb is ever written.
class KALEON_RESOURCE_MANAGER_EXPORT QuazipExtractor final : public App::IPostProcessor
{
public:
    static constexpr std::uint64_t kDefaultMaxEntrySize = std::uint64_t{8} << 30;
    // Deflate gives about 1.1 on float weights, 1.4 on 8-bit quantised ones, 7.4 on float weights
    // of which 90 % are zero and 59 with 99 % zeros; its own limit, on zeros, is about 1030.
    static constexpr std::uint64_t kMaxRatio = 100;
    // Room for a highly compressible stretch (a zero-filled table) at the start of an entry.
    static constexpr std::uint64_t kRatioSlack = std::uint64_t{32} << 20;

    explicit QuazipExtractor(std::uint64_t maxEntrySize = kDefaultMaxEntrySize);
    ~QuazipExtractor() override;

    // Done when the final file was produced; otherwise Failed, with one error line.
    Result process(const App::ResourceDescriptor* descriptor) const override;
    // Checked before every block of output.
    void abort() override;

private:
    // An empty text on success, else why the entry was refused.
    std::string Extract(const ioPath& archive, const ioPath& destination) const;

    std::uint64_t m_maxEntrySize;
    std::atomic<bool> m_aborted{false};
};

} // namespace Kaleon
