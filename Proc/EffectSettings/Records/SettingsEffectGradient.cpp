/*
 * Defines the gradient record's destructor and the custom reading and writing of its stops, which
 * the field table uses instead of a plain field entry. Writing turns each stop into a map holding
 * an integer position and a hex colour. Reading rebuilds the stop map from such a list, replacing
 * whatever stops were there.
 */
#include "SettingsEffectGradient.h"

#include "ColorHex.h"

#include <cstdint>

namespace Proc {

SettingsEffectGradient::~SettingsEffectGradient() = default;

} // namespace Proc

namespace PhotoCore {

void FieldTable<Proc::SettingsEffectGradient>::ReadStops(R& record, const PropertyTree::Map& map,
                                                         std::string_view key, const ReadOptions& options)
{
    const PropertyTree* node = map.lookup(key);
    if (!node) {
        if (options.reset)
            record.m_gradient = DefaultRecord<R>().m_gradient;
        return;
    }
    if (!node->isList())
        return;
    // A failing element leaves the stops read before it.
    record.m_gradient.clear();
    for (const PropertyTree& element : node->getList()) {
        const PropertyTree::Map& stop = element.getMap();
        // The cast to uint8_t wraps positions outside 0 to 255: for example, 256 becomes 0 and 300
        // becomes 44.
        const auto position = static_cast<std::uint8_t>(stop.at("key").getScalar().toInt());
        Proc::Color color;
        ReadColorHex(stop.at("value"), color);
        record.m_gradient[position] = color;
    }
}

void FieldTable<Proc::SettingsEffectGradient>::WriteStops(const R& record, PropertyTree::Map& map,
                                                          std::string_view key, const WriteOptions& options)
{
    if (options.skipDefaults && record.m_gradient == DefaultRecord<R>().m_gradient)
        return;
    PropertyTree& node = map[key];
    // Resets the node first, so any value already stored under the key is replaced by a fresh
    // list.
    node = PropertyTree();
    PropertyTree::List& list = node.convertToList();
    list.reserve(record.m_gradient.size());
    for (const auto& [position, color] : record.m_gradient) {
        PropertyTree stop;
        PropertyTree::Map& fields = stop.convertToMap();
        fields.emplace("key", PropertyTree(PropertyTreeScalar(static_cast<std::int64_t>(position))));
        WriteColorHex(color, fields["value"]);
        list.push_back(std::move(stop));
    }
}

} // namespace PhotoCore
