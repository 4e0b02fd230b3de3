/*
 * Implements the pass-through settings. IsEmpty tests for the -1.0 sentinel, Clone copies, and a
 * positive resolution is exported as EXIF metadata. The single resolution field is serialised
 * through the field table.
 */
#include "PassThroughSettings.h"

#include "Util/KeptFields.h"

#include "Core/Ratio.h"

#include <stdexcept>

namespace PhotoCore {

PassThroughSettings::~PassThroughSettings() = default;

bool PassThroughSettings::IsEmpty() const
{
    // An exact comparison: any other value, including 0 or other negatives, counts as set.
    return m_resolution == -1.0;
}

std::shared_ptr<PassThroughSettings> PassThroughSettings::Clone() const
{
    return std::make_shared<PassThroughSettings>(*this);
}

void PassThroughSettings::FillMetadataSettings(const boost::intrusive_ptr<Proc::IImageMetadata>& metadata) const
{
    // Values at or below 1e-5, the -1.0 sentinel among them, return before the metadata pointer is
    // checked for null.
    if (m_resolution <= 0.00001)
        return;
    if (!metadata)
        throw std::logic_error("PassThroughSettings: no metadata object to fill");
    // For example, 72.0 approximates to the ratio 72/1, and that same text goes into both the X
    // and Y tags.
    const std::string ratio = Core::StringFromRatio(Core::RatioFromDoubleApprox(m_resolution, 1000));
    using Proc::IImageMetadata;
    metadata->SetValue(IImageMetadata::EXIF, IImageMetadata::BLOCK_IMAGE, IImageMetadata::TAG_XRESOLUTION, ratio);
    metadata->SetValue(IImageMetadata::EXIF, IImageMetadata::BLOCK_IMAGE, IImageMetadata::TAG_YRESOLUTION, ratio);
    metadata->SetValue(IImageMetadata::EXIF, IImageMetadata::BLOCK_IMAGE, IImageMetadata::TAG_RESOLUTION_UOM,
                       IImageMetadata::VAL_RESOLUTION_UOM_PPI);
}

void PassThroughSettings::Serialize(PropertyTree& tree) const
{
    WriteAllFields(*this, tree);
}

void PassThroughSettings::Deserialize(const PropertyTree& tree)
{
    ReadPresentFields(*this, tree);
}

} // namespace PhotoCore
