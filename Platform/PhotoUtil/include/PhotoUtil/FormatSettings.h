#pragma once

#include "PhotoUtil/IFormatSettings.h"
#include "PropertyTree.h"

#include <string>

namespace PhotoUtil {

// Format settings of any format: a class id and the format's keys as they are stored. This
// is what a stored list reads back as.
class PHOTOUTIL_EXPORT FormatSettings final : public IFormatSettings
{
public:
    // Throws std::invalid_argument for properties that are neither null nor a map.
    explicit FormatSettings(std::string classId, PropertyTree properties = {});
    ~FormatSettings() override;

    const std::string& GetClassId() const override;
    // Always a map.
    const PropertyTree& GetProperties() const { return m_properties; }

    // Replaces the tree by the stored keys.
    void Serialize(PropertyTree& tree) const override;
    // Keeps every key of the map but the class id's "name"; throws std::runtime_error for a
    // tree that is no map.
    void Deserialize(const PropertyTree& tree) override;

private:
    std::string m_classId;
    PropertyTree m_properties;
};

} // namespace PhotoUtil
