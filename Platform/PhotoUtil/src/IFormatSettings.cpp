/*
 * Stores a list of format settings in a property tree and reads it back, and implements the
 * generic FormatSettings. SerializeFormatSettings writes each entry's keys plus its class id under
 * "name". DeserializeFormatSettings turns every map back into a FormatSettings named by that
 * "name", and FormatSettings::Deserialize drops the key again, so a round trip gives the same keys
 * and class id. Both list functions build a local result and hand it over only at the end, so a
 * throw leaves the target untouched.
 */
#include "PhotoUtil/FormatSettings.h"
#include "PhotoUtil/IFormatSettings.h"

#include <stdexcept>

namespace PhotoUtil {

namespace {

const std::string kNameKey = "name";

} // namespace

const std::string IFormatSettings::FORMAT_SETTINGS = "formatSettings";

IFormatSettings::~IFormatSettings() = default;

void IFormatSettings::SerializeFormatSettings(PropertyTree& node, const List& list)
{
    PropertyTree written;
    written.convertToList();
    for (const std::shared_ptr<IFormatSettings>& setting : list) {
        PropertyTree element;
        if (setting) {
            setting->Serialize(element);
            // Written after Serialize, so it overrides any "name" key the setting stored itself.
            element[kNameKey] = PropertyTree(PropertyTreeScalar(setting->GetClassId()));
        }
        written.append(std::move(element));
    }
    node = std::move(written);
}

void IFormatSettings::DeserializeFormatSettings(const PropertyTree& node, List& list)
{
    List read;
    if (!node.isNull()) {
        for (const PropertyTree& element : node.getList()) {
            if (element.isNull()) {
                // An empty pointer keeps the element's position in the list.
                read.emplace_back();
                continue;
            }
            // getList and at throw for a non-list node or a map without "name"; the list is still
            // unchanged then, since only read has been filled.
            auto setting = std::make_shared<FormatSettings>(element.getMap().at(kNameKey).getScalar().toString());
            setting->Deserialize(element);
            read.push_back(std::move(setting));
        }
    }
    list.swap(read);
}

void IFormatSettings::SetFormatSetting(List& list, const std::shared_ptr<IFormatSettings>& setting)
{
    if (!setting)
        throw std::invalid_argument("SetFormatSetting: no format setting");
    for (std::shared_ptr<IFormatSettings>& entry : list) {
        // Only the first match is replaced and empty entries are skipped: in [jpeg, empty, png], a
        // jpeg setting replaces index 0, while a tiff setting is appended at index 3.
        if (entry && entry->GetClassId() == setting->GetClassId()) {
            entry = setting;
            return;
        }
    }
    list.push_back(setting);
}

FormatSettings::FormatSettings(std::string classId, PropertyTree properties)
    : m_classId(std::move(classId))
    , m_properties(std::move(properties))
{
    if (!m_properties.isNull() && !m_properties.isMap())
        throw std::invalid_argument("FormatSettings: properties must be a map");
    // Turns a null tree into an empty map, so GetProperties always sees a map.
    m_properties.convertToMap();
}

FormatSettings::~FormatSettings() = default;

const std::string& FormatSettings::GetClassId() const
{
    return m_classId;
}

void FormatSettings::Serialize(PropertyTree& tree) const
{
    tree = m_properties;
}

void FormatSettings::Deserialize(const PropertyTree& tree)
{
    // Works on a copy, so if getMap throws for a non-map tree, m_properties keeps its old keys.
    PropertyTree properties = tree;
    properties.getMap().erase(kNameKey);
    m_properties = std::move(properties);
}

} // namespace PhotoUtil
