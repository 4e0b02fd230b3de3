#pragma once

#include "PhotoUtil/ISerializable.h"
#include "PropertyTree.h"

#include <memory>
#include <string>
#include <vector>

namespace PhotoUtil {

// The settings of one output format's encoder, saved with its class id.
class PHOTOUTIL_EXPORT IFormatSettings : public ISerializableBase
{
public:
    using List = std::vector<std::shared_ptr<IFormatSettings>>;

    // The key under which owners store a list of format settings.
    static const std::string FORMAT_SETTINGS;

    ~IFormatSettings() override;

    // Replaces node by a list with one map per entry: the entry's keys and its class id under
    // "name"; an empty entry gives a null element.
    static void SerializeFormatSettings(PropertyTree& node, const List& list);
    // Replaces the list's content by the entries of node: a null node gives none, a null
    // element an empty entry and every map a FormatSettings with the stored class id and
    // keys. A node that is no list, or an element without "name", throws (std::runtime_error,
    // std::out_of_range "invalid map<K, T> key") and leaves the list unchanged.
    static void DeserializeFormatSettings(const PropertyTree& node, List& list);
    // Replaces the first entry with the setting's class id, else appends. Throws
    // std::invalid_argument for an empty setting.
    static void SetFormatSetting(List& list, const std::shared_ptr<IFormatSettings>& setting);

protected:
    IFormatSettings() = default;
    IFormatSettings(const IFormatSettings&) = default;
    IFormatSettings& operator=(const IFormatSettings&) = default;
};

} // namespace PhotoUtil
