#pragma once

#include "ResourceManagerExport.h"

#include "App/IPostProcessor.h"
#include "ioPath.h"

#include <cstdint>

namespace Kaleon {

// The post-processor of downloaded archives: writes the archive's first entry to the resource's
// final file and removes the archive, whatever the outcome. The entry's name is never used: only
// its content, under the final file's name. Stored and deflated entries are read raw and checked
// here (size cap, size and CRC-32 against the archive's header) before the final file is put in
// place whole; symbolic links, folders, encrypted entries and other methods are refused. After a
// failure no final file is left. Stateless apart from its cap: callable from any thread.
class KALEON_RESOURCE_MANAGER_EXPORT QuazipExtractor final : public App::IPostProcessor
{
public:
    static constexpr std::uint64_t kDefaultMaxEntrySize = std::uint64_t{8} << 30;

    explicit QuazipExtractor(std::uint64_t maxEntrySize = kDefaultMaxEntrySize);
    ~QuazipExtractor() override;

    // Done when the final file was produced; otherwise Failed, with one error line.
    Result process(const App::ResourceDescriptor* descriptor) const override;

private:
    bool Extract(const ioPath& archive, const ioPath& destination) const;

    std::uint64_t m_maxEntrySize;
};

} // namespace Kaleon
