#pragma once

#include "ResourceManagerExport.h"

#include "App/IValidator.h"
#include "ioPath.h"

#include <memory>
#include <string>

namespace App {
class IEventTracer;
}

namespace Kaleon {

// The validator of downloaded resources: compares the CRC-32 of a resource's final file with the
// value that a checksum list registered for it, under the resource's folder (the group) and
// name. Checksum lists are JSON documents {"items": [{"name": ..., "hash": "1A2B3C4D"}, ...]};
// hashes are eight upper-case hexadecimal digits, compared byte for byte. Problems are logged,
// never thrown; every comparison and registration goes to the tracer. Thread-safe.
class KALEON_RESOURCE_MANAGER_EXPORT HashChecker final : public App::IValidator
{
public:
    // The tracer must not be null.
    explicit HashChecker(const std::shared_ptr<App::IEventTracer>& tracer);
    ~HashChecker() override;
    HashChecker(const HashChecker&) = delete;
    HashChecker& operator=(const HashChecker&) = delete;

    // Registers the list's hashes under group (the last of a repeated name wins). A list that
    // cannot be read or that breaks off keeps what was registered before the failure; the group
    // exists afterwards in every case.
    void Parse(const ioPath& file, const std::string& group);
    // "" when nothing is registered.
    std::string GetExpectedHash(const std::string& group, const std::string& name) const;
    // The file's CRC-32 as eight upper-case hexadecimal digits; "" when it cannot be read.
    std::string CalcHash(const ioPath& file) const;

    // Match when the hashes are equal, Mismatch when they differ or the file cannot be read,
    // NotRegistered when no hash is registered.
    Result validate(const App::ResourceDescriptor* descriptor) const override;

private:
    struct Impl;
    const std::unique_ptr<Impl> d;
};

} // namespace Kaleon
