#pragma once

#include "CoreSettingsGlobal.h"
#include "FieldTable.h"
#include "PhotoUtil/ISerializable.h"
#include "Proc/IImageMetadata.h"

#include <boost/intrusive_ptr.hpp>

#include <memory>

namespace PhotoCore {

// What passes through editing unchanged: the image's resolution in pixels per inch,
// -1.0 when unknown.
class CORE_SETTINGS_EXPORT PassThroughSettings : public PhotoUtil::ISerializable
{
public:
    PassThroughSettings() = default;
    PassThroughSettings(const PassThroughSettings&) = default;
    PassThroughSettings& operator=(const PassThroughSettings&) = default;
    ~PassThroughSettings() override;

    double GetResolution() const { return m_resolution; }
    void SetResolution(double resolution) { m_resolution = resolution; }
    // True exactly at -1.0.
    bool IsEmpty() const;
    std::shared_ptr<PassThroughSettings> Clone() const;

    // Above 1e-5 ppi, sets the EXIF X and Y resolution to the resolution as a ratio (at most
    // 1000 as denominator), then the unit to pixels per inch. Throws std::logic_error for a
    // null metadata object; metadata and ratio failures pass through, tags set stay set.
    void FillMetadataSettings(const boost::intrusive_ptr<Proc::IImageMetadata>& metadata) const;

    // Writes "resolution" always, beside the tree's other keys.
    void Serialize(PropertyTree& tree) const override;
    // Reads "resolution" when the tree holds it; otherwise the value is kept.
    void Deserialize(const PropertyTree& tree) override;

private:
    friend struct FieldTable<PassThroughSettings>;

    double m_resolution = -1.0;
};

template <>
struct FieldTable<PassThroughSettings>
{
    static constexpr auto kEntries = std::make_tuple(KALEON_FIELD(PassThroughSettings, m_resolution));
};

} // namespace PhotoCore
